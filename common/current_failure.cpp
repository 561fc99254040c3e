/*
 * Sorts the exception being handled by throwing it again and catching it by type, then turns it
 * into plain texts. The inner try does the sorting; the outer one catches whatever is thrown while
 * the texts are being made.
 */
#include "common/current_failure.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <new>
#include <typeinfo>

namespace common {

namespace {

// __cxa_demangle returns a malloc'ed buffer, so it is released with free, after QString has copied
// it. If demangling fails, the raw type name is used.
QString TypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  const QString name = QString::fromUtf8(status == 0 && demangled ? demangled : type.name());
  std::free(demangled);
  return name;
}

FailureDescription Describe(const calc::Exception& e) {
  return {QString::fromLatin1(e.KindName()), QString::fromStdU16String(e.Message()),
          e.CodeAddress()};
}

}  // namespace

const EOutOfMemory& OutOfMemoryFailure() {
  static const EOutOfMemory failure;
  return failure;
}

FailureDescription DescribeCurrentException() noexcept {
  try {
    try {
      // With no exception being handled this would call std::terminate. std::bad_alloc derives
      // from std::exception, so its handler must stay ahead of that one.
      throw;
    } catch (const calc::Exception& e) {
      return Describe(e);
    } catch (const std::bad_alloc&) {
      return Describe(OutOfMemoryFailure());
    } catch (const std::exception& e) {
      return {TypeName(typeid(e)), QString::fromUtf8(e.what()), nullptr};
    } catch (...) {
      return {QStringLiteral("Exception"), QStringLiteral("Unknown failure"), nullptr};
    }
  } catch (...) {
    // Describing failed too (no memory for the texts); literals need none.
    return {QStringLiteral("EOutOfMemory"), QStringLiteral("Out of memory"), nullptr};
  }
}

}  // namespace common
