#include "game_window.h"

#include <exception>
#include <initializer_list>

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QIcon>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QShortcutEvent>

#include "card_widget.h"
#include "design.h"
#include "placement.h"
#include "qt_runtime.h"

namespace vorrelin {
namespace {

using design::MakeFont;

// A ground keeps its colour whether the control is enabled or not.
void SetGround(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(role, colour);
  widget->setPalette(palette);
}

// A caption's colour holds while the control is enabled; disabled, the style's
// own greyed text shows.
void SetTextColour(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
    palette.setColor(group, QPalette::WindowText, colour);
  widget->setPalette(palette);
}

// Labels paint their whole area and lie beneath every other control.
QLabel* MakeLabel(QWidget* parent, const char* name, const char* caption, const QRect& place,
                  const design::FontSpec& font, const QColor& colour, Qt::Alignment alignment) {
  auto* label = new QLabel(QString::fromLatin1(caption), parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(place);
  label->setFont(MakeFont(font));
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(alignment);
  label->setWordWrap(true);
  label->setAutoFillBackground(true);
  SetTextColour(label, colour);
  label->lower();
  return label;
}

QGroupBox* MakeFrame(QWidget* parent, const char* name, const char* caption, const QRect& place) {
  auto* frame = new QGroupBox(QString::fromLatin1(caption), parent);
  frame->setObjectName(QString::fromLatin1(name));
  frame->setGeometry(place);
  frame->setFont(MakeFont(design::kOptionFont));
  frame->setAutoFillBackground(true);
  SetTextColour(frame, design::kNavy);
  new QButtonGroup(frame);  // its options, filled once they all exist
  return frame;
}

// An option button whose arrow keys step through the options of its group in
// their order, Left and Up to the previous, Right and Down to the next,
// wrapping at the ends; Qt would pick the nearest button in the arrow's
// direction, or none.
class OptionWidget : public QRadioButton {
 public:
  using QRadioButton::QRadioButton;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    int step = 0;
    switch (event->key()) {
      case Qt::Key_Left:
      case Qt::Key_Up:
        step = -1;
        break;
      case Qt::Key_Right:
      case Qt::Key_Down:
        step = 1;
        break;
      default:
        QRadioButton::keyPressEvent(event);
        return;
    }
    // The options of a group are enabled and disabled together, so the one
    // that has the focus has live neighbours.
    const QList<QAbstractButton*> options = group()->buttons();
    const qsizetype count = options.size();
    QAbstractButton* next = options[(options.indexOf(this) + step + count) % count];
    next->setFocus(Qt::OtherFocusReason);
    next->click();
  }
};

QRadioButton* MakeOption(QGroupBox* frame, const char* name, const char* caption,
                         const QRect& place) {
  auto* option = new OptionWidget(QString::fromLatin1(caption), frame);
  option->setObjectName(QString::fromLatin1(name));
  option->setGeometry(place);
  option->setFont(MakeFont(design::kOptionFont));
  SetTextColour(option, design::kBlack);
  return option;
}

// A push button that clicks at once on its access key: Qt would animate the
// click and fire it 100 ms later, when a message box may have opened. Enter
// presses it while it has the focus; it is no auto-default button, which the
// style draws a pixel inside its place.
class CommandButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::Shortcut && !static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
      click();
      return true;
    }
    return QPushButton::event(event);
  }

  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      click();
      return;
    }
    QPushButton::keyPressEvent(event);
  }
};

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, const QRect& place,
                        const design::FontSpec& font) {
  auto* button = new CommandButton(QString::fromLatin1(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(place);
  button->setFont(MakeFont(font));
  SetGround(button, QPalette::Button, design::kLightCyan);
  return button;
}

QLineEdit* MakeCounter(QWidget* parent, const char* name, const QRect& place) {
  auto* counter = new QLineEdit(parent);
  counter->setObjectName(QString::fromLatin1(name));
  counter->setGeometry(place);
  counter->setFont(MakeFont(design::kCounterFont));
  counter->setAlignment(Qt::AlignCenter);
  counter->setReadOnly(true);
  SetGround(counter, QPalette::Base, design::kPaleCyan);
  return counter;
}

// Tab reaches only the selected option button of a group; a click still focuses any.
void FollowSelection(QRadioButton* option) {
  option->setFocusPolicy(option->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

// Read as PNG outright: QIcon::addFile would load the icon engine plugins and,
// through format detection, every image format plugin.
QIcon ProgramIcon() {
  QIcon icon;
  for (int size : design::kWindowIconSizes) {
    QImageReader reader(QString::fromLatin1(design::kIconPathPattern).arg(size), "png");
    reader.setAutoDetectImageFormat(false);
    icon.addPixmap(QPixmap::fromImage(reader.read()));
  }
  return icon;
}

}  // namespace

void UseWindowStyle() {
  QApplication::setStyle(QString::fromLatin1(design::kStyle));
}

GameWindow::GameWindow(Form1& form, QtRuntime& runtime)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), form_(form), runtime_(runtime) {
  setObjectName(QStringLiteral("Form1"));
  const QSize outer = design::kClientSize + QSize(2, 2) * design::kWindowBorder;
  setFixedSize(outer);
  if (const QScreen* screen = this->screen())
    move(PlaceWindow(outer, screen->geometry(), screen->availableGeometry()));
  setWindowIcon(ProgramIcon());

  BuildControls();
  BindHandlers();
  SetTabOrder();

  form_.Form_Load();
  Mirror();
  for (const OptionBinding& binding : options_)
    FollowSelection(binding.widget);
  cards_[0]->setFocus();
  runtime_.SetWindow(this);
}

GameWindow::~GameWindow() {
  runtime_.SetWindow(nullptr);
}

void GameWindow::BuildControls() {
  client_ = new QWidget(this);
  client_->setGeometry(
      QRect(QPoint(design::kWindowBorder, design::kWindowBorder), design::kClientSize));
  client_->setAutoFillBackground(true);
  SetGround(client_, QPalette::Window, design::kLightOrange);

  MakeLabel(client_, "Label4", "Vorrelin", design::kLabel4, design::kTitleFont, design::kBlack,
            Qt::AlignHCenter | Qt::AlignTop);
  MakeLabel(client_, "Label1", "Number of Attempts", design::kLabel1, design::kLabelFont,
            design::kNavy, Qt::AlignLeft | Qt::AlignTop);
  MakeLabel(client_, "Label2", "Number of Pairs Removed", design::kLabel2, design::kLabelFont,
            design::kNavy, Qt::AlignLeft | Qt::AlignTop);

  QGroupBox* frame1 = MakeFrame(client_, "Frame1", "Which Half of the Alphabet?", design::kFrame1);
  optFirstHalf_ = MakeOption(frame1, "optFirstHalf", "First Half", design::kOptFirstHalf);
  optSecondHalf_ = MakeOption(frame1, "optSecondHalf", "Second Half", design::kOptSecondHalf);
  cmdStart_ = MakeButton(client_, "cmdStart", "&Start", design::kCmdStart, design::kStartFont);
  QGroupBox* frame2 = MakeFrame(client_, "Frame2", "Capital Or Lower Case?", design::kFrame2);
  optCapital_ = MakeOption(frame2, "optCapital", "Capital/Capital", design::kOptCapital);
  optLowerCase_ =
      MakeOption(frame2, "optLowerCase", "Lower Case/Lower Case", design::kOptLowerCase);
  optCapitalLower_ =
      MakeOption(frame2, "optCapitalLower", "Capital/Lower Case", design::kOptCapitalLower);

  // Created in index order, so each row of cards lies over the row above where they overlap.
  for (int i = 0; i < kCardCount; ++i)
    cards_[static_cast<std::size_t>(i)] = new CardWidget(i, client_);

  text2_ = MakeCounter(client_, "Text2", design::kText2);
  text3_ = MakeCounter(client_, "Text3", design::kText3);
  cmdExit_ = MakeButton(client_, "cmdExit", "E&xit", design::kCmdExit, design::kExitFont);

  options_ = {{{optFirstHalf_, &form_.optFirstHalf},
               {optSecondHalf_, &form_.optSecondHalf},
               {optCapital_, &form_.optCapital},
               {optLowerCase_, &form_.optLowerCase},
               {optCapitalLower_, &form_.optCapitalLower}}};
  // A frame's group keeps its options exclusive, in the order the arrow keys
  // follow, and names a toggled option by its place in options_.
  for (std::size_t i = 0; i < options_.size(); ++i) {
    QRadioButton* option = options_[i].widget;
    option->parentWidget()->findChild<QButtonGroup*>()->addButton(option, static_cast<int>(i));
  }
}

void GameWindow::BindHandlers() {
  connect(cmdStart_, &QPushButton::clicked, this,
          [this] { Raise([this] { form_.cmdStart_Click(); }); });
  connect(cmdExit_, &QPushButton::clicked, this,
          [this] { Raise([this] { form_.cmdExit_Click(); }); });
  for (CardWidget* card : cards_) {
    const auto index = static_cast<std::int16_t>(card->index());
    connect(card, &CardWidget::clicked, this,
            [this, index] { Raise([this, index] { form_.pbxLetter_Click(index); }); });
  }
  // The player's choice is the one write from the window into the game.
  for (QButtonGroup* group : client_->findChildren<QButtonGroup*>()) {
    connect(group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
      const OptionBinding& binding = options_.at(static_cast<std::size_t>(id));
      binding.option->Value = checked;
      FollowSelection(binding.widget);
    });
  }
}

void GameWindow::SetTabOrder() {
  QWidget* previous = cards_[0];
  auto next = [&previous](QWidget* widget) {
    QWidget::setTabOrder(previous, widget);
    previous = widget;
  };
  for (std::size_t i = 1; i < cards_.size(); ++i)
    next(cards_[i]);
  for (QWidget* widget :
       std::initializer_list<QWidget*>{cmdStart_, text2_, text3_, optFirstHalf_, optSecondHalf_,
                                       optCapitalLower_, optLowerCase_, optCapital_, cmdExit_}) {
    next(widget);
  }
}

// One handler at a time: an event that reaches the window while a handler runs
// (its message box open, its error shown) or after the program end was asked
// for is dropped.
template <typename Handler>
void GameWindow::Raise(Handler handler) {
  if (handling_ || runtime_.quitting())
    return;
  const QScopedValueRollback<bool> handling(handling_, true);
  try {
    handler();
    Mirror();
  } catch (const std::exception& error) {
    runtime_.ReportError(error);
  }
}

void GameWindow::Mirror(Repaint when) {
  auto changed = [when](QWidget* widget) {
    if (when == Repaint::Now)
      widget->repaint();
  };

  for (CardWidget* card : cards_) {
    const PictureBox& box = form_.pbxLetter(card->index());
    if (card->picture() != box.Picture) {
      if (box.Picture) {
        const PictureClip& strip = StripOf(*box.Picture);
        card->SetPicture(box.Picture, strip.pixmap(), strip.CellRect(box.Picture->index));
      } else {
        card->SetPicture(box.Picture, QPixmap(), QRect());
      }
      changed(card);
    }
    if (card->isEnabled() != box.Enabled)
      card->setEnabled(box.Enabled);
  }

  for (const auto& [widget, box] : {std::pair{text2_, &form_.Text2}, {text3_, &form_.Text3}}) {
    const QString text = QString::fromStdString(box->Text);
    if (widget->text() != text) {
      widget->setText(text);
      changed(widget);
    }
  }

  for (const auto& [widget, option] : options_) {
    bool differs = false;
    if (widget->isEnabled() != option->Enabled) {
      widget->setEnabled(option->Enabled);
      differs = true;
    }
    if (option->Value && !widget->isChecked()) {
      widget->setChecked(true);
      differs = true;
    }
    if (differs)
      changed(widget);
  }
}

const PictureClip& GameWindow::StripOf(const Cell& cell) {
  std::optional<PictureClip>& strip = strips_[static_cast<std::size_t>(cell.strip)];
  if (!strip) {
    strip.emplace(QString::fromLatin1(cell.strip == Strip::Letters ? design::kLettersStrip
                                                                   : design::kLowerCaseStrip));
  }
  return *strip;
}

void GameWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(design::kBlack);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void GameWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  runtime_.Quit(0);
}

}  // namespace vorrelin
