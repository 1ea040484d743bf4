// SPDX-License-Identifier: MIT
#include "Unit1.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include "AppStyle.h"
#include "Application.h"
#include "Boxes.h"
#include "Glyphs.h"
#include "HandlerBoundary.h"
#include "OuterFrame.h"
#include "PlotField.h"
#include "SpeedButton.h"
#include "plot/TablePlot.h"

TForm1* Form1 = nullptr;
table::Table Tabelle{};

namespace {

constexpr int kFontPixelSize = 11;
constexpr int kTextLineHeight = 13;

QFont WindowFont() {
  // Where the original face is missing, a condensed sans keeps the captions
  // within the widths the layout was made for; where that is missing too,
  // the style hint finds a sans. One face is named, and the original only
  // where it is installed: for a named face that is missing, and for each
  // one named after the first, Qt has fontconfig sort all fonts at start.
  const QString original = QStringLiteral("MS Sans Serif");
  QFont font(QFontDatabase::hasFamily(original) ? original
                                                : QStringLiteral("DejaVu Sans Condensed"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(kFontPixelSize);
  return font;
}

// Button face behind everything. Active and inactive colours are made the same
// so that losing activation (a box opening) gives Qt no reason to repaint the
// window: a repaint would draw the plot again over a blanked field.
QPalette WindowPalette() {
  QPalette palette = QApplication::palette();
  palette.setColor(QPalette::Window, palette.color(QPalette::Active, QPalette::Button));
  for (int role = 0; role < QPalette::NColorRoles; ++role) {
    const auto colorRole = static_cast<QPalette::ColorRole>(role);
    palette.setBrush(QPalette::Inactive, colorRole, palette.brush(QPalette::Active, colorRole));
  }
  return palette;
}

// Labels are sized to their caption, one text line high.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, const QPoint& place) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setGeometry(
      QRect(place, QSize(label->fontMetrics().horizontalAdvance(caption), kTextLineHeight)));
  return label;
}

SpeedButton* MakeSpeedButton(QWidget* parent, const char* name, const QString& caption,
                             const QPixmap& glyph, const QRect& place) {
  auto* button = new SpeedButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setText(caption);
  button->SetGlyph(glyph);
  button->setGeometry(place);
  return button;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, const QString& text, const QString& hint,
                    const QRect& place) {
  // The text only once the box has the window font: a box made with its
  // text lays it out at once in the application font, which loads that
  // font for nothing.
  auto* edit = new QLineEdit(parent);
  edit->setText(text);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setGeometry(place);
  edit->setToolTip(hint);
  edit->setToolTipDuration(AppStyle::kHintShowDurationMs);
  return edit;
}

// What the table request may do with this window.
class WindowRequestView final : public table::RequestView {
 public:
  explicit WindowRequestView(TForm1& form) : form_(form) {}

  void BlankField() override { form_.BlankField(); }
  std::u16string FormelText() const override { return form_.Formel->text().toStdU16String(); }
  std::u16string TitelText() const override { return form_.Titel->text().toStdU16String(); }
  void ShowMessage(const std::string& text) override {
    ShowMessageBox(QString::fromStdString(text));
  }
  void RedrawTable() override { form_.RedrawTable(); }

 private:
  TForm1& form_;
};

}  // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Morvane"));
  setWindowIcon(MorvaneIcon());
  setPalette(WindowPalette());
  setFont(WindowFont());
  // Enlarging repaints only what is newly uncovered, where the platform can.
  setAttribute(Qt::WA_StaticContents);

  scrollArea_ = new QScrollArea(this);
  scrollArea_->setFrameShape(QFrame::NoFrame);
  scrollArea_->setFocusPolicy(Qt::NoFocus);
  scrollArea_->setWidgetResizable(true);
  scrollArea_->setAttribute(Qt::WA_StaticContents);
  scrollArea_->viewport()->setAttribute(Qt::WA_StaticContents);
  // A child from the start, so that the controls measure in the window font.
  auto* content = new QWidget(scrollArea_);
  content->setMinimumSize(kControlsExtent);
  content->setAttribute(Qt::WA_StaticContents);
  CreateControls(content);
  scrollArea_->setWidget(content);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scrollArea_);

  move(kFramePosition);
  resize(kOuterSize);

  Formel->setFocus();
  Formel->selectAll();
  FormCreate(this);
}

void TForm1::CreateControls(QWidget* content) {
  field_ = new PlotField(content);
  field_->setObjectName(QStringLiteral("PlotField"));
  field_->setGeometry(0, 0, plot::kFieldSize, plot::kFieldSize);
  field_->SetPaint([this] { FormPaint(this); });

  // Creation order is stacking order: SpeedButton2 lies over SpeedButton1 at
  // x = 144, and the edit boxes above all.
  Label1 = MakeLabel(content, "Label1", QStringLiteral("F(X) ="), {0, 268});
  Label2 = MakeLabel(content, "Label2", QStringLiteral("Titel"), {0, 292});
  SpeedButton1 = MakeSpeedButton(content, "SpeedButton1", QStringLiteral("Programm-Info"),
                                 QuestionGlyph(), {144, 320, 105, 25});
  SpeedButton2 = MakeSpeedButton(content, "SpeedButton2", QStringLiteral("Tabelle erzeugen"),
                                 CalculatorGlyph(), {32, 320, 113, 25});
  Formel = MakeEdit(content, "Formel", QString::fromUtf8(table::kPresetFormula),
                    QStringLiteral("Wertebereich = 0 ...255!"), {32, 264, 217, 21});
  // No more than the evaluator takes: what the box shows is the formula that
  // makes the table, where a longer one would be cut without a word. A
  // surrogate pair counts twice here and once there, which only takes less.
  Formel->setMaxLength(static_cast<int>(table::kMaxFormulaCharacters));
  Titel = MakeEdit(content, "Titel", QString::fromUtf8(table::kPresetTitle),
                   QStringLiteral("Kommentarzeile"), {32, 288, 217, 21});
  setTabOrder(Formel, Titel);

  connect(SpeedButton1, &QAbstractButton::clicked, this,
          [this] { RunHandler([this] { SpeedButton1Click(SpeedButton1); }); });
  connect(SpeedButton2, &QAbstractButton::clicked, this,
          [this] { RunHandler([this] { SpeedButton2Click(SpeedButton2); }); });
}

void TForm1::FormCreate(QObject*) {
  SetApplicationTitle(QStringLiteral("Morvane"));
  Tabelle.fill(0);
}

void TForm1::SpeedButton1Click(QObject*) {
  ShowMessageBox(
      QStringLiteral("Hilfsprogramm zur Erstellung von DDS-\n"
                     "Funktionstabellen: 8 Bit / 256 Takte\n"
                     "\n"
                     "Morvane – Tabellen für die direkte digitale Synthese\n"
                     "Version " MORVANE_VERSION ", letzte Änderung 08/02/2015"));
}

void TForm1::SpeedButton2Click(QObject*) {
  WindowRequestView view(*this);
  table::RunTableRequest(view, Tabelle, table::kTableFileName);
}

void TForm1::FormPaint(QObject*) {
  ZeichneTabelle();
}

void TForm1::ZeichneTabelle() {
  plot::ZeichneTabelle(field_->Canvas(), Tabelle);
}

void TForm1::BlankField() {
  plot::BlankField(field_->Canvas());
  field_->ShowCanvas();
}

void TForm1::RedrawTable() {
  ZeichneTabelle();
  field_->ShowCanvas();
}

bool TForm1::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  const QEvent::Type type = event->type();
  if (!outerSizeCorrected_ &&
      (type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize)) {
    CorrectOuterSize();
  }
  return handled;
}

// The outer size counts frame and title bar, which are known only once the
// window system has framed the window (OuterFrame.h). Without a frame the
// client keeps 265 x 375.
void TForm1::CorrectOuterSize() {
  if (!isVisible()) return;
  outerSizeCorrected_ = PlaceOuterFrame(*this, QRect(kFramePosition, kOuterSize));
}
