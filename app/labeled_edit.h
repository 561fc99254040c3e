// A single-line text field with a label above it (TLabeledEdit with
// lpAbove): the label's left edge is the field's, and LabelSpacing pixels lie
// between the label's bottom and the field's top. The label sizes itself to
// its caption and is placed again whenever its size or the field's bounds
// change. The field's height follows from its font: text height + 8. Its
// text has no length limit. The label is the field's buddy, so the caption
// is the field's accessible name.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace app {

inline constexpr int kLabelSpacing = 3;

// The label's top-left for a field at `field` with a label of `label_height`.
QPoint LabelPosition(const QRect& field, int label_height);

class LabeledEdit : public QLineEdit {
  Q_OBJECT

 public:
  // The label is created on `parent` too, beside the field, never taking the
  // focus. It stays with the field: it moves to the field's new parent when
  // the field is moved to another one, and it goes when the field goes.
  LabeledEdit(const QString& text, const QString& label_caption, QWidget& parent);
  ~LabeledEdit() override;

  QLabel* EditLabel() const { return label_; }
  // Places the field with its height from the font.
  void SetFieldBounds(int left, int top, int width);
  // The label's font; the label resizes to its caption in it.
  void SetLabelFont(const QFont& font);
  // Sizes the label to its caption (TextSize) and places it again.
  void FitLabel();

 protected:
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PlaceLabel();

  QPointer<QLabel> label_;
};

}  // namespace app
