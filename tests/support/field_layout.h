// The byte layout a record's field table (net/wire_tables.h) describes:
// every field's name, payload offset, width and rule, so tests can poke a
// bad value into exactly one field of a valid packet.
#pragma once

#include <string>
#include <vector>

#include "net/wire_fields.h"

namespace testing_support {

enum class WireKind { SizeField, U16, I16, U32, I32, F32, Text, Zero };

struct WireField {
  std::string name;  // nested fields as "state.m_life"
  std::string leaf;  // the name as the table gives it, which the decoder reports
  size_t offset;     // from the start of the payload
  size_t size;
  WireKind kind;
  IntRule intRule;
  FloatRule floatRule;
};

class FieldLayout {
 public:
  void SizeField(u16) { Add("size", 2, WireKind::SizeField); }
  void U16(u16, const char* name, IntRule rule = {}) { Add(name, 2, WireKind::U16, rule); }
  void I16(i16, const char* name, IntRule rule = {}) { Add(name, 2, WireKind::I16, rule); }
  void U32(u32, const char* name, IntRule rule = {}) { Add(name, 4, WireKind::U32, rule); }
  void I32(i32, const char* name, IntRule rule = {}) { Add(name, 4, WireKind::I32, rule); }
  void F32(float, const char* name, FloatRule rule = FloatRule::Finite) {
    Add(name, 4, WireKind::F32, {}, rule);
  }
  template <size_t N>
  void Text(const char (&)[N], const char* name, TextRule rule) {
    Add(name, rule.wireBytes, WireKind::Text);
  }
  void Zero(size_t n) { Add("zero", n, WireKind::Zero); }
  template <class R>
  void Nested(const R& record, const char* name) {
    const std::string outer = m_prefix;
    m_prefix += std::string(name) + ".";
    WireTableOf<R>::Fields(*this, record);
    m_prefix = outer;
  }

  std::vector<WireField> fields;
  size_t end = 0;

 private:
  void Add(const char* name, size_t size, WireKind kind, IntRule rule = {}, FloatRule floatRule = FloatRule::Finite) {
    fields.push_back(WireField{m_prefix + name, name, end, size, kind, rule, floatRule});
    end += size;
  }
  std::string m_prefix;
};

template <class R>
FieldLayout LayoutOf() {
  const R record{};
  FieldLayout layout;
  WireTableOf<R>::Fields(layout, record);
  return layout;
}

}  // namespace testing_support
