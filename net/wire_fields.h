// The visitors that walk a record's field table (net/wire_tables.h):
// FieldWriter stores a record's bytes, FieldReader loads and checks them.
// WriteRecord and ReadRecord are the two entry points.
#pragma once

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/base/byte_cursor.h"
#include "net/packet_header.h"
#include "net/wire_io.h"
#include "net/wire_tables.h"

template <class R>
using WireTableOf = WireTable<std::remove_const_t<R>>;

class FieldWriter {
 public:
  explicit FieldWriter(WireWriter& out) : m_out(out) {}

  void SizeField(u16 size) { m_out.U16(size); }
  void U16(u16 v, const char*, IntRule = {}) { m_out.U16(v); }
  void I16(i16 v, const char*, IntRule = {}) { m_out.I16(v); }
  void U32(u32 v, const char*, IntRule = {}) { m_out.U32(v); }
  void I32(i32 v, const char*, IntRule = {}) { m_out.I32(v); }
  void F32(float v, const char*, FloatRule = FloatRule::Finite) { m_out.F32(v); }
  template <size_t N>
  void Text(const char (&text)[N], const char*, TextRule rule) {
    char field[256];
    static_assert(N <= sizeof field);
    CopyWireText(field, sizeof field, text, std::min<size_t>(rule.sendMax, N - 1));
    m_out.Bytes(field, rule.wireBytes);
  }
  void Zero(size_t n) { m_out.Zero(n); }
  template <class R>
  void Nested(const R& record, const char*) {
    WireTableOf<R>::Fields(*this, record);
  }

 private:
  WireWriter& m_out;
};

// Loads fields in table order from a cursor bounded by the packet's payload.
// The first value that breaks its rule decides: a failed packet, or an
// ignored one for rules that say so (a later failure still fails it).
// Reason() names the deciding field.
class FieldReader {
 public:
  explicit FieldReader(ByteCursor& in) : m_in(in) {}

  void SizeField(u16) { m_in.Skip(2); }
  void U16(u16& v, const char* name, IntRule rule = {}) { v = static_cast<u16>(Checked(m_in.ReadU16(), name, rule)); }
  void I16(i16& v, const char* name, IntRule rule = {}) { v = static_cast<i16>(Checked(m_in.ReadI16(), name, rule)); }
  void U32(u32& v, const char* name, IntRule rule = {}) { v = static_cast<u32>(Checked(m_in.ReadU32(), name, rule)); }
  void I32(i32& v, const char* name, IntRule rule = {}) { v = static_cast<i32>(Checked(m_in.ReadI32(), name, rule)); }
  void F32(float& v, const char* name, FloatRule rule = FloatRule::Finite) {
    v = ReadF32(m_in);
    const bool ok = std::isfinite(v) && (rule == FloatRule::Finite || (rule == FloatRule::NonNegative && v >= 0.0f) ||
                                         (rule == FloatRule::Positive && v > 0.0f));
    if (!ok) Fail(name);
  }
  template <size_t N>
  void Text(char (&text)[N], const char* name, TextRule rule) {
    const u8* field = m_in.Take(rule.wireBytes);
    if (!field) {
      Fail(name);
      return;
    }
    ReadWireText(field, rule.wireBytes, rule.keepMax, text, N);
    // The kept characters and their NUL are the buffer the name rule cleans.
    if (rule.name) SanitizeName(text, std::min<size_t>(rule.keepMax + 1u, N));
  }
  void Zero(size_t n) { m_in.Skip(n); }
  template <class R>
  void Nested(R& record, const char*) {
    WireTableOf<R>::Fields(*this, record);
  }

  PacketVerdict Verdict() const { return m_in.Failed() ? PacketVerdict::Failed : m_verdict; }
  const char* Reason() const { return m_in.Failed() && m_verdict != PacketVerdict::Failed ? "short record" : m_reason; }

 private:
  i64 Checked(i64 value, const char* name, const IntRule& rule) {
    if (rule.keepBits != 0xFFFFFFFFu) value &= rule.keepBits;
    if (value < rule.lo || value > rule.hi) {
      if (rule.ignoreOutside)
        Ignore(name);
      else
        Fail(name);
    }
    return value;
  }
  void Fail(const char* name) {
    if (m_verdict == PacketVerdict::Failed) return;
    m_verdict = PacketVerdict::Failed;
    m_reason = name;
  }
  void Ignore(const char* name) {
    if (m_verdict != PacketVerdict::Accepted) return;
    m_verdict = PacketVerdict::Ignored;
    m_reason = name;
  }

  ByteCursor& m_in;
  PacketVerdict m_verdict = PacketVerdict::Accepted;
  const char* m_reason = nullptr;
};

// Stores the record's fixed part; false when it does not fit.
template <class R>
bool WriteRecord(WireWriter& out, const R& record) {
  FieldWriter writer(out);
  WireTableOf<R>::Fields(writer, record);
  return !out.Failed();
}

// Loads and checks the record's fixed part into `record`, which keeps what
// it held when the verdict is Failed.
template <class R>
PacketVerdict ReadRecord(ByteCursor& in, R& record, const char** reason) {
  R loaded{};
  FieldReader reader(in);
  WireTableOf<R>::Fields(reader, loaded);
  const PacketVerdict verdict = reader.Verdict();
  if (reason) *reason = reader.Reason();
  if (verdict != PacketVerdict::Failed) record = loaded;
  return verdict;
}
