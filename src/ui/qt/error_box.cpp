/*
 * Turns a GBK error text into a modal critical message box and shows it, writing the text to
 * standard error when a std::exception stops that.
 */
#include "ui/qt/error_box.h"

#include <cstdio>
#include <exception>

#include "ui/qt/text.h"

namespace quorvel {

std::unique_ptr<QMessageBox> MakeRunTimeErrorBox(std::string_view box_text_gbk) {
  QString text = FromGbk(box_text_gbk);
  // CR-LF pairs become single newlines; a lone CR is left as it is.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  auto box = std::make_unique<QMessageBox>(QMessageBox::Critical,
                                           FromGbk("\xB4\xED\xCE\xF3"),  // 错误
                                           text, QMessageBox::Ok);
  // Without a parent, application modality is what blocks the program's other windows while exec
  // runs.
  box->setWindowModality(Qt::ApplicationModal);
  return box;
}

void ShowRunTimeErrorBox(std::string_view box_text_gbk) noexcept {
  try {
    MakeRunTimeErrorBox(box_text_gbk)->exec();
  } catch (const std::exception& error) {
    // The error still reaches the user, as it does without a window: on standard error.
    std::fwrite(box_text_gbk.data(), 1, box_text_gbk.size(), stderr);
    std::fprintf(stderr, "quorvel: the error box could not be shown: %s\n", error.what());
    std::fflush(stderr);
  }
}

}  // namespace quorvel
