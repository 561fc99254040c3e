#include "app/labeled_edit.h"

#include <QEvent>

#include "app/designed_fonts.h"

namespace app {

QPoint LabelPosition(const QRect& field, int label_height) {
  return {field.left(), field.top() - label_height - kLabelSpacing};
}

LabeledEdit::LabeledEdit(const QString& text, const QString& label_caption, QWidget* parent)
    : QLineEdit(text, parent), label_(new QLabel(label_caption, parent)) {
  label_->setObjectName(QStringLiteral("EditLabel"));
  label_->setFocusPolicy(Qt::NoFocus);
  label_->setTextFormat(Qt::PlainText);
  label_->setWordWrap(false);
  label_->setMargin(0);
  label_->setIndent(0);
  label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label_->installEventFilter(this);
  FitLabel();
}

void LabeledEdit::SetFieldBounds(int left, int top, int width) {
  setGeometry(left, top, width, TextHeight(font()) + 8);
}

void LabeledEdit::SetLabelFont(const QFont& font) {
  if (!label_) return;
  label_->setFont(font);
  FitLabel();
}

void LabeledEdit::FitLabel() {
  if (!label_) return;
  label_->resize(TextSize(label_->font(), label_->text()));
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

bool LabeledEdit::eventFilter(QObject* watched, QEvent* event) {
  if (watched == label_ && event->type() == QEvent::Resize) PlaceLabel();
  return QLineEdit::eventFilter(watched, event);
}

void LabeledEdit::PlaceLabel() {
  if (label_) label_->move(LabelPosition(geometry(), label_->height()));
}

}  // namespace app
