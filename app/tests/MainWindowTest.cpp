// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <functional>
#include <memory>

#include "PlotField.h"
#include "SpeedButton.h"
#include "TestSupport.h"

namespace {

using MainWindowTest = ShownForm;

// Checks the main window as a user meets it: place, frame, scroll bars, controls, font, keyboard
// focus and the texts of the edit menus. Each test of the fixture works on the shown window in
// `form`, changes it through resizing, key strokes or setters, and reads the result back from the
// widgets. After a resize, pending events must be processed first, because the layout follows from
// them. Where a result depends on the fonts installed, the expectation is computed from the font
// in use.
TEST_F(MainWindowTest, OpensAtItsPlaceWithItsSizeAndFrame) {
  // The outer size counts the frame, whatever the platform makes it.
  EXPECT_EQ(form->frameGeometry(), QRect(QPoint(834, 185), QSize(265, 375)));
  EXPECT_EQ(form->windowTitle(), "Morvane");
  const Qt::WindowFlags flags = form->windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  // A window that cannot be resized has equal minimum and maximum sizes, so any difference between
  // them leaves room to drag the frame.
  EXPECT_NE(form->maximumSize(), form->minimumSize()) << "the frame must stay sizeable";
  EXPECT_EQ(form->windowIcon().pixmap(32, 32).size(), QSize(32, 32));
  EXPECT_EQ(form->palette().color(QPalette::Window), form->palette().color(QPalette::Button));
  EXPECT_EQ(QGuiApplication::applicationDisplayName(), "Morvane");
}

// The limit is kControlsExtent: SpeedButton1 ends at 144 + 105 = 249 across and 320 + 25 = 345
// down. At 248 x 400 one column is missing, so the horizontal bar appears; it takes its height
// from the 55 spare rows, which keeps the vertical bar away. At 300 x 344 the 51 spare columns do
// the same for the vertical bar.
TEST_F(MainWindowTest, ScrollBarsOnlyWhenTheClientIsSmallerThanTheControls) {
  struct Case {
    const char* name;
    QSize client;
    bool horizontal;
    bool vertical;
  };
  const Case cases[] = {
      {"start size", {265, 375}, false, false},
      {"exactly the extent", {249, 345}, false, false},
      {"one pixel too narrow", {248, 400}, true, false},
      {"one pixel too low", {300, 344}, false, true},
  };
  for (const Case& c : cases) {
    form->resize(c.client);
    // The scroll area decides on its bars while handling the resize, so the events must run before
    // the bars are read.
    QApplication::processEvents();
    EXPECT_EQ(form->ScrollArea()->horizontalScrollBar()->isVisible(), c.horizontal) << c.name;
    EXPECT_EQ(form->ScrollArea()->verticalScrollBar()->isVisible(), c.vertical) << c.name;
  }
}

TEST_F(MainWindowTest, ControlsStandWhereTheyBelongWithTheirTexts) {
  struct Control {
    const char* name;
    QRect geometry;
    QString text;
    QString hint;
  };
  const Control controls[] = {
      {"Label1", {0, 268, 28, 13}, "F(X) =", ""},
      {"Label2", {0, 292, 20, 13}, "Titel", ""},
      {"SpeedButton1", {144, 320, 105, 25}, "Programm-Info", ""},
      {"SpeedButton2", {32, 320, 113, 25}, "Tabelle erzeugen", ""},
      {"Formel", {32, 264, 217, 21}, "128 + 127 * Sin (X)", "Wertebereich = 0 ...255!"},
      {"Titel", {32, 288, 217, 21}, "Sinustabelle", "Kommentarzeile"},
  };
  // The label widths in the table hold for this face only; with another one the width is measured
  // from the caption, while position and height stay fixed.
  const bool msSansSerif = QFontInfo(form->font()).family() == "MS Sans Serif";
  QWidget* content = form->Field()->parentWidget();
  QStringList stacking;  // creation order, bottom to top
  // QObject keeps children in the order they were added, and a later sibling widget lies above an
  // earlier one. Children that are not widgets take no part in the stacking and are skipped.
  for (QObject* child : content->children()) {
    if (child->isWidgetType()) stacking << child->objectName();
  }
  EXPECT_EQ(stacking, QStringList({"PlotField", "Label1", "Label2", "SpeedButton1", "SpeedButton2",
                                   "Formel", "Titel"}));

  for (const Control& c : controls) {
    auto* widget = content->findChild<QWidget*>(c.name);
    ASSERT_NE(widget, nullptr) << c.name;
    // Only labels take this branch; edits and buttons keep their exact geometry in whatever font
    // is used.
    if (auto* label = qobject_cast<QLabel*>(widget); label != nullptr && !msSansSerif) {
      // Sized to the caption in the face at hand.
      EXPECT_EQ(label->pos(), c.geometry.topLeft()) << c.name;
      EXPECT_EQ(label->size(),
                QSize(label->fontMetrics().horizontalAdvance(c.text), c.geometry.height()))
          << c.name;
    } else {
      EXPECT_EQ(widget->geometry(), c.geometry) << c.name;
    }
    EXPECT_EQ(widget->font().pixelSize(), 11) << c.name;
    EXPECT_EQ(widget->toolTip(), c.hint) << c.name;
    QString text;
    if (auto* label = qobject_cast<QLabel*>(widget)) text = label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) text = button->text();
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
      text = edit->text();
      // Milliseconds, as is the wake-up delay checked at the end of this test.
      EXPECT_EQ(edit->toolTipDuration(), 2500) << c.name;
      // The formula no longer than the evaluator takes; the title without a limit of its own.
      EXPECT_EQ(edit->maxLength(), edit == form->Formel ? 255 : 32767) << c.name;
    }
    EXPECT_EQ(text, c.text) << c.name;
  }
  EXPECT_EQ(form->Field()->geometry(), QRect(0, 0, 256, 256));
  // The field sits at the origin of the window as well as of its parent, so the scroll area adds
  // no frame or margin around it.
  EXPECT_EQ(form->Field()->mapTo(form.get(), QPoint(0, 0)), QPoint(0, 0));
  EXPECT_TRUE(form->Field()->toolTip().isEmpty());
  EXPECT_TRUE(form->toolTip().isEmpty());
  // The two buttons share one column: SpeedButton2 covers x from 32 to 144 and SpeedButton1 starts
  // at 144. A click there goes to the one created later.
  EXPECT_EQ(content->childAt(144, 330), form->SpeedButton2) << "the later button lies on top";
  EXPECT_EQ(form->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, form->Formel), 500);
}

// Under Wine QFontInfo answers for the window's font with no family, pixel
// size -1 and no style hint, on the offscreen platform and on the windows
// platform under Xvfb alike, although the window draws its captions there:
// the answer says nothing about the font, so the test is left out of the
// Windows build (docs/windows.md).
#ifndef Q_OS_WIN
TEST_F(MainWindowTest, FontIsMsSansSerifWhereTheSystemHasItElseASansSerif) {
  // QFontInfo describes the font the system really picked, whereas form->font() only holds what
  // was asked for.
  const QFontInfo used(form->font());
  EXPECT_EQ(used.pixelSize(), 11);
  if (QFontDatabase::hasFamily("MS Sans Serif")) {
    EXPECT_EQ(used.family(), "MS Sans Serif");
  } else {
    EXPECT_EQ(used.styleHint(), QFont::SansSerif) << used.family().toStdString();
  }
}
#endif

TEST_F(MainWindowTest, FocusStartsInFormelAndTabMovesBetweenTheEditsOnly) {
  EXPECT_EQ(QApplication::focusWidget(), form->Formel);
  EXPECT_EQ(form->Formel->selectedText(), "128 + 127 * Sin (X)");

  struct Step {
    Qt::KeyboardModifiers modifiers;
    QLineEdit* landsIn;
  };
  // Only two widgets are in the tab chain, so both directions alternate between them: Tab from
  // Titel wraps round to Formel, and Shift+Tab from Formel wraps back to Titel.
  const Step steps[] = {{Qt::NoModifier, form->Titel},
                        {Qt::NoModifier, form->Formel},
                        {Qt::ShiftModifier, form->Titel},
                        {Qt::ShiftModifier, form->Formel}};
  for (const Step& step : steps) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, step.modifiers);
    // The next key goes to whichever widget has the focus, so a wrong landing would make the
    // remaining steps meaningless; hence the assertion that ends the test.
    ASSERT_EQ(QApplication::focusWidget(), step.landsIn);
    EXPECT_EQ(step.landsIn->selectedText(), step.landsIn->text()) << "entered by keyboard";
  }
  // The search is recursive and so also covers the scroll area, its viewport and its scroll bars,
  // which could otherwise catch a Tab between the edits.
  for (QWidget* widget : form->findChildren<QWidget*>()) {
    if (widget == form->Formel || widget == form->Titel) continue;
    EXPECT_FALSE(widget->focusPolicy() & Qt::TabFocus)
        << widget->metaObject()->className() << " " << widget->objectName().toStdString();
  }
}

TEST_F(MainWindowTest, EnterInAnEditStartsNoCommand) {
  const SeenBox seen = RunWatchingBox([&] {
    // Key_Return is the main key and Key_Enter the one on the keypad; Qt reports them as different
    // keys, so both are tried.
    QTest::keyClick(form->Formel, Qt::Key_Return);
    QTest::keyClick(form->Titel, Qt::Key_Enter);
    DeliverAllPendingEvents();  // a command, had one started, has opened its box now
  });
  EXPECT_FALSE(seen.shown);
}

// However a formula comes in, the box keeps no more than the evaluator takes.
TEST_F(MainWindowTest, FormelTakesNoMoreThanTheEvaluator) {
  // A square wave of 14 terms, 268 characters.
  const QString square_wave = QStringLiteral(
      "128 + 4 / Pi * 100 * (Sin(X) + Sin(3 * X) / 3 + Sin(5 * X) / 5 + Sin(7 * X) / 7 + "
      "Sin(9 * X) / 9 + Sin(11 * X) / 11 + Sin(13 * X) / 13 + Sin(15 * X) / 15 + Sin(17 * X) / 17 "
      "+ Sin(19 * X) / 19 + Sin(21 * X) / 21 + Sin(23 * X) / 23 + Sin(25 * X) / 25 + "
      "Sin(27 * X) / 27)");
  // The formula must be longer than the limit for the cases below to show anything: of its 268
  // characters the last 13 are cut off.
  ASSERT_EQ(square_wave.size(), 268);
  EXPECT_EQ(form->Formel->maxLength(), 255);
  const struct {
    const char* name;
    std::function<void()> enter;
  } ways[] = {
      {"set", [&] { form->Formel->setText(square_wave); }},
      {"typed",
       [&] {
         // The box still holds the 255 characters of the case before. Without clearing it, every
         // key would be refused and the comparison would pass with nothing typed.
         form->Formel->clear();
         QTest::keyClicks(form->Formel, square_wave);
       }},
      {"pasted",
       [&] {
         form->Formel->clear();
         // Puts the whole text in at the cursor in one step, as pasting does, but leaves the
         // system clipboard alone.
         form->Formel->insert(square_wave);
       }},
  };
  for (const auto& way : ways) {
    way.enter();
    EXPECT_EQ(form->Formel->text(), square_wave.left(255)) << way.name;
  }
}

TEST_F(MainWindowTest, EditMenusSpeakGermanLikeTheRestOfTheWindow) {
  for (QLineEdit* edit : {form->Formel, form->Titel}) {
    // Qt hands the menu over to the caller, so the unique_ptr has to delete it.
    const std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
    QStringList entries;
    for (const QAction* action : menu->actions()) {
      // An action's text may carry its shortcut behind a tab, which differs between platforms;
      // only the part before the tab is compared.
      if (!action->isSeparator()) entries << action->text().section(u'\t', 0, 0);
    }
    EXPECT_EQ(entries, QStringList({"&Rückgängig", "Wieder&herstellen", "&Ausschneiden",
                                    "&Kopieren", "Einf&ügen", "Löschen", "Alles auswählen"}))
        << edit->objectName().toStdString();
  }
}

}  // namespace
