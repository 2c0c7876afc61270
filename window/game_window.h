#pragma once

#include <array>
#include <optional>

#include <QWidget>

#include "form1.h"
#include "picture_clip.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vorrelin {

class CardWidget;
class QtRuntime;

// Sets the application style the window is designed for, Qt's classic
// Windows style; call once after the QApplication exists.
void UseWindowStyle();

// The game window Form1: a frameless top-level window whose thin border
// surrounds the client area that holds the controls. It raises the game's
// handlers and afterwards mirrors the game's controls onto its widgets. The
// hidden text boxes (Text1, the deck) live only in the game.
class GameWindow : public QWidget {
  Q_OBJECT

 public:
  // Builds the window around form, raises Load and shows the start-up state;
  // centred on the screen, not yet shown. An error of Load propagates.
  GameWindow(Form1& form, QtRuntime& runtime);
  ~GameWindow() override;

  enum class Repaint { Later, Now };
  // Copies what differs between the game's controls and the widgets onto the
  // widgets; Now repaints them before returning.
  void Mirror(Repaint when = Repaint::Later);

  // The area of the controls, 759 x 680, inside the border.
  QWidget* clientArea() const { return client_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  // A close from the system ends the program at once, without the quit question.
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  void BindHandlers();
  void SetTabOrder();
  // Runs a game handler, then mirrors; an error is reported and ends the program.
  template <typename Handler>
  void Raise(Handler handler);
  // The strip that holds cell, loaded on first use.
  const PictureClip& StripOf(const Cell& cell);

  Form1& form_;
  QtRuntime& runtime_;
  std::array<std::optional<PictureClip>, 2> strips_;  // loaded on first use

  QWidget* client_ = nullptr;
  std::array<CardWidget*, kCardCount> cards_{};
  QLineEdit* text2_ = nullptr;
  QLineEdit* text3_ = nullptr;
  QRadioButton* optFirstHalf_ = nullptr;
  QRadioButton* optSecondHalf_ = nullptr;
  QRadioButton* optCapital_ = nullptr;
  QRadioButton* optLowerCase_ = nullptr;
  QRadioButton* optCapitalLower_ = nullptr;
  QPushButton* cmdStart_ = nullptr;
  QPushButton* cmdExit_ = nullptr;

  struct OptionBinding {
    QRadioButton* widget;
    OptionButton* option;
  };
  std::array<OptionBinding, 5> options_{};
  bool handling_ = false;  // a handler is running
};

}  // namespace vorrelin
