// What the exception being handled is: the one place that sorts failures by
// kind, for the box of a failed command and for the start-up error box.
#pragma once

#include <QString>

#include "calc/failures.h"

namespace common {

// Memory exhaustion. The one instance is made at start (OutOfMemoryFailure),
// so that reporting it needs no new failure object.
class EOutOfMemory final : public calc::Exception {
 public:
  EOutOfMemory() : calc::Exception(u"Out of memory") {}
  const char* KindName() const noexcept override { return "EOutOfMemory"; }
};

// The failure object for memory exhaustion; call once at start to make it.
const EOutOfMemory& OutOfMemoryFailure();

struct FailureDescription {
  QString kind;     // e.g. "EZeroDivide"
  QString message;  // the failure's own text, without the box's "."
  // Code inside the module that raised the failure, or null when unknown.
  const void* code_address = nullptr;
};

// Describes the exception being handled (call only inside a catch block):
//   calc::Exception     -> its kind, message and raising code
//   std::bad_alloc      -> OutOfMemoryFailure()
//   std::exception      -> its type name and what()
//   anything else       -> "Exception", "Unknown failure"
// Never throws: if even the texts cannot be made, it describes memory
// exhaustion with texts that need no allocation.
FailureDescription DescribeCurrentException() noexcept;

}  // namespace common
