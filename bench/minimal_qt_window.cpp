// The baseline for quorvel's start-up memory: the smallest Qt 6 Widgets program with a
// window a person can see, one label in the default font on a window of quorvel's size.
// startup.sh builds it next to the probe and measures it in the same rounds.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Minimal"));
  window.resize(380, 250);
  QLabel label(QStringLiteral("A minimal Qt 6 Widgets window"), &window);
  label.move(20, 20);
  window.show();
  return QApplication::exec();
}
