/*
 * Answers the tooltip wake-up delay with this program's own value and leaves every other hint to
 * the base style.
 */
#include "HintTimingStyle.h"

int HintTimingStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                               QStyleHintReturn* returnData) const {
  if (hint == SH_ToolTip_WakeUpDelay) return kWakeUpDelayMs;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}
