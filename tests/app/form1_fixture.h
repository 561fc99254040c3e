// A shown, active TForm1 and lookups of its controls by object name. Each
// test runs in a fresh working directory of its own, so that a plot writes
// its "1.bmp" there and nowhere else.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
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
    ASSERT_TRUE(work_dir_.isValid());
    previous_dir_ = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(work_dir_.path()));
    form_ = std::make_unique<TForm1>();
    form_->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  }
  void TearDown() override {
    form_.reset();
    QDir::setCurrent(previous_dir_);
  }

  template <typename T = QWidget>
  T* Get(const char* name) {
    return Control<T>(*form_, name);
  }

  QTemporaryDir work_dir_;
  QString previous_dir_;
  std::unique_ptr<TForm1> form_;
};

}  // namespace app::testing
