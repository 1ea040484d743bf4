// SPDX-License-Identifier: MIT
#include "AppStyle.h"

int AppStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                        QStyleHintReturn* returnData) const {
  switch (hint) {
    case SH_ToolTip_WakeUpDelay:
      return kHintWakeUpDelayMs;
    case SH_MessageBox_CenterButtons:
      return 1;
    // Every other hint goes on to the base style with its arguments unchanged, so the style
    // underneath still decides everything else.
    default:
      return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
}
