// SPDX-License-Identifier: MIT
#pragma once
// The application's style with this program's own behaviour on top: a hint
// appears after the pointer has rested 500 ms, and the one button of a
// message box stands centred below its text.

#include <QProxyStyle>

class AppStyle : public QProxyStyle {
  Q_OBJECT

 public:
  using QProxyStyle::QProxyStyle;

  static constexpr int kHintWakeUpDelayMs = 500;
  static constexpr int kHintShowDurationMs = 2500;

  int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;
};
