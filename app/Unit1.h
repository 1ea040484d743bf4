// SPDX-License-Identifier: MIT
#pragma once
// The main window: the plot of the table at the top of the client area, below
// it the formula, the title and the two commands.

#include <QPoint>
#include <QSize>
#include <QWidget>

#include "table/TableRequest.h"

class QLabel;
class QLineEdit;
class QScrollArea;
class PlotField;
class SpeedButton;

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);

  QLineEdit* Formel = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* Titel = nullptr;
  QLabel* Label2 = nullptr;
  SpeedButton* SpeedButton1 = nullptr;
  SpeedButton* SpeedButton2 = nullptr;

  void FormCreate(QObject* Sender);
  void SpeedButton1Click(QObject* Sender);
  void SpeedButton2Click(QObject* Sender);
  void FormPaint(QObject* Sender);
  void ZeichneTabelle();

  // Drawing outside a repaint, as the table request does it: straight onto
  // the screen, no background fill first.
  void BlankField();
  void RedrawTable();

  PlotField* Field() const { return field_; }
  QScrollArea* ScrollArea() const { return scrollArea_; }

  static constexpr QPoint kFramePosition{834, 185};
  static constexpr QSize kOuterSize{265, 375};
  // Right edges of the edit boxes and buttons, bottom edge of the buttons.
  static constexpr QSize kControlsExtent{249, 345};

 protected:
  bool event(QEvent* event) override;

 private:
  void CreateControls(QWidget* content);
  void CorrectOuterSize();

  QScrollArea* scrollArea_ = nullptr;
  PlotField* field_ = nullptr;
  bool outerSizeCorrected_ = false;
};

extern TForm1* Form1;
extern table::Table Tabelle;
