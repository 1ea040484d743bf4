#include <QApplication>

#include "Unit1.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  TForm1 form;
  Form1 = &form;
  form.show();
  const int code = application.exec();
  Form1 = nullptr;
  return code;
}
