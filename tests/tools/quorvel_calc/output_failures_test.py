#!/usr/bin/env python3
"""Checks how quorvel-calc meets an output it cannot write to at once: a pipe whose reader has
gone is reported ("writing standard output failed: Broken pipe", status 1) in batch mode, for
one calculation and for --help; an output descriptor in non-blocking mode that fills up is
waited on, and every answer arrives.

Usage: output_failures_test.py CALC
"""
import os
import subprocess
import sys
import tempfile
import time

calc = sys.argv[1]
failures = []


def check(what, condition, detail):
    if not condition:
        failures.append(f"{what}: {detail}")


# A closed pipe. The program is started with SIGPIPE at its default (subprocess restores it),
# so only the program's own handling keeps it from dying by the signal.
broken = b"quorvel-calc: writing standard output failed: Broken pipe\n"
for arguments, given in ((["--batch", "parse"], b"312E35\n" * 1000),
                         (["2", "/", "3"], b""),
                         (["--help"], b"")):
    read_end, write_end = os.pipe()
    os.close(read_end)
    run = subprocess.run([calc, *arguments], input=given, stdout=write_end,
                         stderr=subprocess.PIPE, timeout=60)
    os.close(write_end)
    check(" ".join(arguments) + " into a closed pipe", run.returncode == 1 and run.stderr == broken,
          f"status {run.returncode}, errors {run.stderr!r}")

# A non-blocking output that fills up: the reader starts late, after the pipe is full. The input
# comes from a file, which the program reads without waiting on anyone.
lines = 200000
given = tempfile.TemporaryFile()
given.write(b"312E35\n" * lines)
given.seek(0)
read_end, write_end = os.pipe()
os.set_blocking(write_end, False)
process = subprocess.Popen([calc, "--batch", "parse"], stdin=given, stdout=write_end,
                           stderr=subprocess.PIPE)
os.close(write_end)
time.sleep(0.5)
output = bytearray()
while chunk := os.read(read_end, 1 << 16):
    output += chunk
os.close(read_end)
errors = process.stderr.read()
status = process.wait(timeout=60)
check("non-blocking output", status == 0 and errors == b"" and
      bytes(output) == b"3ff8000000000000\n" * lines,
      f"status {status}, errors {errors[:200]!r}, {len(output)} bytes of output")

for failure in failures:
    print(failure, file=sys.stderr)
sys.exit(1 if failures else 0)
