// Form1, the settings dialog as a Qt window. The controls carry their form
// names as object names (Combo1, Command1, Label5 ...).
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QString>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "settings/settings_dialog.h"

class QPushButton;

namespace qorvex {

// A drop-down box with a text field that tells when a choice is made and
// when it loses the focus.
class SettingBox : public QComboBox {
  Q_OBJECT

 public:
  explicit SettingBox(QWidget* parent);

  // Lists and text as the dialog loads them; counts as no choice.
  void Load(const BoxContents& contents);

  // The text field in CP932. A text the box was given keeps its own bytes,
  // even where converting it there and back would not give them.
  std::string Text() const;

 signals:
  // A list entry was selected (mouse, arrow keys, wheel) or Enter typed.
  void ChoiceMade();
  // The focus went elsewhere in the program. Opening the box's own list
  // does not count, nor does the user turning to another application.
  void FocusLost();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  bool OwnsFocusNow() const;

  std::vector<std::pair<QString, std::string>> given_;
};

class Form1 : public QDialog {
  Q_OBJECT

 public:
  // Loads the boxes from `dialog`, which must outlive the window.
  explicit Form1(SettingsDialog& dialog, QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Centre();
  void StoreBox(int box);
  void PressCommand1();

  SettingsDialog& dialog_;
  std::array<SettingBox*, kDialogBoxCount> boxes_{};
  QPushButton* command1_ = nullptr;
  bool focusOnActivation_ = false;
};

}  // namespace qorvex
