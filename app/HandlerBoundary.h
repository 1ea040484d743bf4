// SPDX-License-Identifier: MIT
#pragma once
// Every event handler runs through here: a failure that leaves it ends the
// handler, is shown in the standard error box, and never unwinds into Qt.

#include <QString>
#include <exception>

#include "Boxes.h"

template <typename Handler>
void RunHandler(Handler&& handler) noexcept {
  try {
    handler();
  } catch (const std::exception& failure) {
    ShowErrorBox(QString::fromUtf8(failure.what()));
  } catch (...) {
    ShowErrorBox(QString());
  }
}
