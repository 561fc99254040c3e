// A shown, active TForm1 and lookups of its controls by object name.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>

#include "app/form1.h"

namespace app::testing {

template <typename T = QWidget>
T* Control(QWidget& form, const char* name) {
  T* control = form.findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(control, nullptr) << name;
  return control;
}

class Form1Test : public ::testing::Test {
 protected:
  void SetUp() override {
    form_ = std::make_unique<TForm1>();
    form_->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  }
  void TearDown() override { form_.reset(); }

  template <typename T = QWidget>
  T* Get(const char* name) {
    return Control<T>(*form_, name);
  }

  std::unique_ptr<TForm1> form_;
};

}  // namespace app::testing
