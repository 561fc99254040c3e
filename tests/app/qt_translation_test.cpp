// Qt's own texts in the window: with Qt's Russian translation installed as
// the program installs it, the chart's save dialog, the fields' and the
// log's context menus speak Russian; with no qtbase_ru.qm in the folder they
// stay English and the window works as before. The designed captions (the
// dialog's title and filters, the failure box's "OK") are the same in both.
#include "app/qt_translation.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

#include "box_closer.h"
#include "chart/chart_view.h"
#include "form1_fixture.h"

namespace app::testing {
namespace {

struct Language {
  const char* name;
  bool translated;  // whether the folder holds qtbase_ru.qm
};

class QtTranslationTest : public Form1Test, public ::testing::WithParamInterface<Language> {
 protected:
  // Installed before the window is made, as the program does.
  void SetUp() override {
    ASSERT_TRUE(empty_folder_.isValid());
    translator_ =
        GetParam().translated ? InstallQtTranslation() : InstallQtTranslation(empty_folder_.path());
    ASSERT_EQ(translator_ != nullptr, GetParam().translated);
    Form1Test::SetUp();
  }
  void TearDown() override {
    Form1Test::TearDown();
    translator_.reset();
  }

  QString Expected(const char* russian, const char* english) const {
    return QString::fromUtf8(GetParam().translated ? russian : english);
  }
  QStringList Expected(std::initializer_list<const char*> russian,
                       std::initializer_list<const char*> english) const {
    QStringList texts;
    for (const char* text : GetParam().translated ? russian : english) {
      texts << QString::fromUtf8(text);
    }
    return texts;
  }

  // Runs `open`, which shows a window of the kind `T` (a modal dialog, or a
  // pop-up menu) and may wait in its event loop; `inspect` looks at that
  // window once it shows, and then it is closed. Fails the test when none
  // shows within five seconds.
  template <typename T>
  void WhileShown(const std::function<void()>& open, const std::function<void(T&)>& inspect) {
    bool seen = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget* shown = QApplication::activePopupWidget();
      if (shown == nullptr) shown = QApplication::activeModalWidget();
      auto* window = qobject_cast<T*>(shown);
      if (window == nullptr || !window->isVisible() || seen) return;
      seen = true;
      inspect(*window);
      window->close();
    });
    poll.start();
    open();
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen; }, 5000));
  }

  // The items of the context menu that a right-button click on `widget`
  // opens, without their mnemonics, shortcuts and separators.
  QStringList ContextMenuItems(QWidget& widget) {
    QStringList items;
    WhileShown<QMenu>(
        [&] {
          const QPoint pos = widget.rect().center();
          QContextMenuEvent event(QContextMenuEvent::Mouse, pos, widget.mapToGlobal(pos));
          QApplication::sendEvent(&widget, &event);
        },
        [&](QMenu& menu) {
          for (const QAction* action : menu.actions()) {
            if (!action->isSeparator()) items << action->text().section(u'\t', 0, 0).remove(u'&');
          }
        });
    return items;
  }

  QTemporaryDir empty_folder_;
  std::unique_ptr<QTranslator> translator_;
};

TEST_P(QtTranslationTest, TheSaveDialogSpeaksTheTranslationAroundTheDesignedTexts) {
  auto* chart = Get<chart::ChartView>("Chart1");
  ASSERT_NE(chart, nullptr);
  // The menu from the keyboard (the menu key), then its third item.
  QContextMenuEvent menu_key(QContextMenuEvent::Keyboard, QPoint(100, 100),
                             chart->mapToGlobal(QPoint(100, 100)));
  QApplication::sendEvent(chart, &menu_key);
  auto* menu = chart->findChild<QMenu*>(QStringLiteral("ChartMenu"));
  ASSERT_NE(menu, nullptr);
  QAction* save_picture = menu->actions().value(2);
  ASSERT_NE(save_picture, nullptr);
  EXPECT_EQ(save_picture->text(), QStringLiteral("Сохранить изображение…"));
  menu->hide();

  QString title, filter;
  QStringList labels, buttons;
  WhileShown<QFileDialog>(
      [&] { save_picture->trigger(); },
      [&](QFileDialog& dialog) {
        title = dialog.windowTitle();
        filter = dialog.selectedNameFilter();
        for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"}) {
          auto* label = dialog.findChild<QLabel*>(QString::fromLatin1(name));
          labels << (label != nullptr ? label->text() : QString());
        }
        auto* box = dialog.findChild<QDialogButtonBox*>("buttonBox");
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* button : box->buttons()) {
          if (box->buttonRole(button) == QDialogButtonBox::AcceptRole)
            buttons.prepend(button->text());
          else if (box->buttonRole(button) == QDialogButtonBox::RejectRole)
            buttons.append(button->text());
        }
      });
  EXPECT_EQ(title, QStringLiteral("Сохранить изображение"));
  EXPECT_EQ(filter, QStringLiteral("Изображение PNG (*.png)"));
  EXPECT_EQ(labels, Expected({"Перейти к:", "&Имя файла:", "Типы файлов:"},
                             {"Look in:", "File &name:", "Files of type:"}));
  EXPECT_EQ(buttons, Expected({"&Сохранить", "Отмена"}, {"&Save", "Cancel"}));
  // Cancelled: nothing written.
  EXPECT_TRUE(QDir(work_dir_.path()).isEmpty());
}

TEST_P(QtTranslationTest, TheFieldsAndTheLogHaveQtsContextMenuInTheTranslation) {
  const QStringList items =
      Expected({"Отменить действие", "Повторить действие", "Вырезать", "Копировать", "Вставить",
                "Удалить", "Выделить всё"},
               {"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"});
  for (const char* name : {"LabeledEdit1", "LabeledEdit4"}) {
    auto* field = Get<QLineEdit>(name);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(ContextMenuItems(*field), items) << name;
  }
  auto* memo = Get<QPlainTextEdit>("Memo1");
  ASSERT_NE(memo, nullptr);
  EXPECT_EQ(ContextMenuItems(*memo->viewport()), items) << "Memo1";
}

TEST_P(QtTranslationTest, TheFailureBoxKeepsItsDesignedOk) {
  Get<QLineEdit>("LabeledEdit3")->setText(QStringLiteral("0"));
  SeenBox seen;
  BoxCloser closer(seen);
  QTest::mouseClick(Get("Button1"), Qt::LeftButton);
  ASSERT_EQ(seen.count, 1);
  EXPECT_EQ(seen.text, QStringLiteral("Floating point division by zero."));
  EXPECT_EQ(seen.buttons, QStringList{QStringLiteral("OK")});
  EXPECT_TRUE(
      seen.copied.endsWith(QStringLiteral("---------------------------\nOK\n"
                                          "---------------------------\n")))
      << seen.copied.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, QtTranslationTest,
                         ::testing::Values(Language{"Russian", true},
                                           Language{"EnglishWithoutTheFile", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app::testing
