#include "common/locale_separators.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <string>

#include "chart/chart_view.h"
#include "form1_fixture.h"

namespace app {
namespace {

struct LocaleCase {
  const char* name;
  QLocale::Language language;
  QLocale::Territory territory;
  char32_t decimal;
  char32_t thousands;
};

class SeparatorsOfTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(SeparatorsOfTest, FirstCharactersOfTheLocalesSeparators) {
  const calc::NumberSeparators s =
      common::SeparatorsOf(QLocale(GetParam().language, GetParam().territory));
  EXPECT_EQ(s.decimal, GetParam().decimal);
  EXPECT_EQ(s.thousands, GetParam().thousands);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, SeparatorsOfTest,
    ::testing::Values(
        LocaleCase{"English_UnitedStates", QLocale::English, QLocale::UnitedStates, U'.', U','},
        LocaleCase{"German_Germany", QLocale::German, QLocale::Germany, U',', U'.'},
        LocaleCase{"Russian_Russia", QLocale::Russian, QLocale::Russia, U',', U'\u00A0'},
        LocaleCase{"C", QLocale::C, QLocale::AnyTerritory, U'.', U','}),
    [](const auto& info) { return std::string(info.param.name); });

// Restores the default locale after a test that changes it.
class DefaultLocale : public ::testing::Test {
 protected:
  void TearDown() override {
    QLocale::setDefault(saved_);
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(qApp, &change);
  }
  QLocale saved_;
};

using LocaleSeparatorsTest = DefaultLocale;

TEST_F(LocaleSeparatorsTest, ReadAgainWhenTheLocaleChanges) {
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  common::LocaleSeparators separators;
  EXPECT_EQ(separators.Current().decimal, U'.');
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(separators.Current().decimal, U'.');  // not yet announced
  QEvent change(QEvent::LocaleChange);
  QApplication::sendEvent(qApp, &change);
  EXPECT_EQ(separators.Current().decimal, U',');
  EXPECT_EQ(separators.Current().thousands, U'.');
}

TEST_F(LocaleSeparatorsTest, AChangeTakesEffectAtTheNextCommand) {
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  TForm1 form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  auto* memo = testing::Control<QPlainTextEdit>(form, "Memo1");
  auto* xd = testing::Control<QLineEdit>(form, "LabeledEdit3");
  auto* button1 = testing::Control<QPushButton>(form, "Button1");
  xd->setText(QStringLiteral("45.5"));
  QTest::mouseClick(button1, Qt::LeftButton);
  EXPECT_EQ(memo->toPlainText(), QStringLiteral("\nP  = 197.802197802198\n"));

  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  QEvent change(QEvent::LocaleChange);
  QApplication::sendEvent(qApp, &change);
  xd->setText(QStringLiteral("45,5"));
  QTest::mouseClick(button1, Qt::LeftButton);
  EXPECT_EQ(testing::Control<chart::ChartView>(form, "Chart1")->Model().Separators().decimal, U',');
  EXPECT_EQ(memo->toPlainText(),
            QStringLiteral("\nP  = 197.802197802198\nP  = 197,802197802198\n"));
}

}  // namespace
}  // namespace app
