#pragma once
// The application's style with the hint timing of this program: a hint
// appears after the pointer has rested 500 ms.

#include <QProxyStyle>

class HintTimingStyle : public QProxyStyle {
  Q_OBJECT

 public:
  using QProxyStyle::QProxyStyle;

  static constexpr int kWakeUpDelayMs = 500;
  static constexpr int kShowDurationMs = 2500;

  int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;
};
