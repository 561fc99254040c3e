#include "calc/extended.h"

namespace calc {

namespace {
// Memory image of FNSTENV/FLDENV in 32-bit protected mode (28 bytes).
struct X87Environment {
  std::uint16_t control;
  std::uint16_t pad0;
  std::uint16_t status;
  std::uint16_t pad1;
  std::uint32_t rest[5];
};
static_assert(sizeof(X87Environment) == 28);
}  // namespace

void SetX87ExceptionFlags(std::uint16_t flags) {
  X87Environment env;
  asm volatile("fnstenv %0" : "=m"(env));  // also masks all exceptions
  // Flags only; the error-summary bit follows from them and the control word
  // once the caller's control word is loaded again.
  env.status = static_cast<std::uint16_t>((env.status & ~0x00FFu) | (flags & 0x3Fu));
  asm volatile("fldenv %0" : : "m"(env) : "memory");
}

}  // namespace calc
