#include "app/labeled_edit.h"

#include <QEvent>
#include <limits>

#include "look/designed_fonts.h"

namespace app {

QPoint LabelPosition(const QRect& field, int label_height) {
  return {field.left(), field.top() - label_height - kLabelSpacing};
}

LabeledEdit::LabeledEdit(const QString& text, const QString& label_caption, QWidget& parent)
    : QLineEdit(text, &parent), label_(new QLabel(label_caption, &parent)) {
  // QLineEdit would stop at 32,767 characters.
  setMaxLength(std::numeric_limits<int>::max());
  label_->setObjectName(QStringLiteral("EditLabel"));
  label_->setFocusPolicy(Qt::NoFocus);
  label_->setTextFormat(Qt::PlainText);
  label_->setWordWrap(false);
  label_->setMargin(0);
  label_->setIndent(0);
  label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // As the field's buddy the label gives the field its accessible name, and
  // the two are related (AT-SPI "labelled by"), so a screen reader speaks the
  // caption with the field.
  label_->setBuddy(this);
  label_->installEventFilter(this);
  FitLabel();
}

// The label is a child of the parent, not of the field, so it would outlive
// a field deleted on its own.
LabeledEdit::~LabeledEdit() { delete label_.data(); }

void LabeledEdit::SetFieldBounds(int left, int top, int width) {
  setGeometry(left, top, width, look::TextHeight(font()) + 8);
}

void LabeledEdit::SetLabelFont(const QFont& font) {
  if (!label_) return;
  label_->setFont(font);
  FitLabel();
}

void LabeledEdit::FitLabel() {
  if (!label_) return;
  label_->resize(look::TextSize(label_->font(), label_->text()));
  PlaceLabel();
}

void LabeledEdit::moveEvent(QMoveEvent* event) {
  QLineEdit::moveEvent(event);
  PlaceLabel();
}

void LabeledEdit::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  PlaceLabel();
}

void LabeledEdit::changeEvent(QEvent* event) {
  QLineEdit::changeEvent(event);
  if (event->type() != QEvent::ParentChange || !label_) return;
  // While the field has no parent the label waits inside it, hidden, so that
  // it never becomes a window of its own.
  QWidget* parent = parentWidget();
  label_->setParent(parent != nullptr ? parent : this);
  label_->setVisible(parent != nullptr);
  PlaceLabel();
}

bool LabeledEdit::eventFilter(QObject* watched, QEvent* event) {
  // The type first: the label's destructor sends events too, and comparing
  // with label_ casts to QLabel, which by then the object no longer is.
  if (event->type() == QEvent::Resize && watched == label_) PlaceLabel();
  return QLineEdit::eventFilter(watched, event);
}

void LabeledEdit::PlaceLabel() {
  if (label_) label_->move(LabelPosition(geometry(), label_->height()));
}

}  // namespace app
