// SPDX-License-Identifier: MIT
// GUI tests run on Qt's offscreen platform unless a display is chosen on purpose.
#include <gtest/gtest.h>

#include <QApplication>

#include "Application.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication application(argc, argv);
  PrepareApplication(application);
  return RUN_ALL_TESTS();
}
