/*
 * Turns an in-memory xm::Module into the bytes of an XM file. Out appends little-endian integers
 * and fixed-width text to one vector. Write checks the module's limits, then emits the header and
 * order table, each pattern packed by PackPattern, and each instrument with its one sample.
 * Pattern shapes and envelope lengths are checked only when Write reaches them, so a throw can
 * come midway, and then nothing is returned.
 */
#include "tools/music/xm.h"

#include <stdexcept>

namespace xm {

namespace {

// Little-endian: U32 writes its low U16 and then its high one, each low byte first, so 0x00000114
// becomes 14 01 00 00.
class Out {
 public:
  void U8(uint32_t v) { bytes.push_back(static_cast<uint8_t>(v)); }
  void U16(uint32_t v) {
    U8(v & 0xff);
    U8(v >> 8);
  }
  void U32(uint32_t v) {
    U16(v & 0xffff);
    U16(v >> 16);
  }
  // Writes exactly size bytes, cutting a longer string or padding a shorter one.
  void Text(const std::string& s, std::size_t size, char pad = '\0') {
    for (std::size_t i = 0; i < size; ++i) U8(static_cast<uint8_t>(i < s.size() ? s[i] : pad));
  }
  void Zeros(std::size_t n) { bytes.insert(bytes.end(), n, 0); }
  std::vector<uint8_t> bytes;
};

// Cells go out in vector order. Fields equal to zero are left out, so an empty cell is the single
// byte 0x80, and note 49 with instrument 1 gives 0x83, 49, 1.
std::vector<uint8_t> PackPattern(const Pattern& p) {
  // Each cell: a flag byte (bit 7 set, bits 0-4 say which fields follow) and those fields.
  std::vector<uint8_t> data;
  for (const Cell& c : p.cells) {
    uint8_t flags = 0x80;
    if (c.note) flags |= 1;
    if (c.instrument) flags |= 2;
    if (c.volume) flags |= 4;
    if (c.effect) flags |= 8;
    if (c.param) flags |= 16;
    data.push_back(flags);
    if (c.note) data.push_back(c.note);
    if (c.instrument) data.push_back(c.instrument);
    if (c.volume) data.push_back(c.volume);
    if (c.effect) data.push_back(c.effect);
    if (c.param) data.push_back(c.param);
  }
  return data;
}

}  // namespace

std::vector<uint8_t> Write(const Module& m) {
  // Format limits: 1 to 256 orders and patterns, 1 to 128 instruments, an even count of 2 to 32
  // channels, and a restart position inside the order list.
  if (m.orders.empty() || m.orders.size() > 256 || m.patterns.empty() || m.patterns.size() > 256 ||
      m.instruments.empty() || m.instruments.size() > 128 || m.channels < 2 || m.channels > 32 ||
      m.channels % 2 != 0 || m.restart < 0 || m.restart >= static_cast<int>(m.orders.size())) {
    throw std::invalid_argument("module \"" + m.name + "\" does not fit the XM format");
  }
  for (uint8_t order : m.orders)
    if (order >= m.patterns.size())
      throw std::invalid_argument("module \"" + m.name + "\": order past the patterns");

  Out o;
  o.Text("Extended Module: ", 17);
  o.Text(m.name, 20);
  o.U8(0x1a);
  o.Text("vexhollow-music", 20, ' ');
  o.U16(0x0104);
  o.U32(276);  // header size from here: 20 bytes of fields and the 256-entry order table
  o.U16(static_cast<uint32_t>(m.orders.size()));
  o.U16(static_cast<uint32_t>(m.restart));
  o.U16(static_cast<uint32_t>(m.channels));
  o.U16(static_cast<uint32_t>(m.patterns.size()));
  o.U16(static_cast<uint32_t>(m.instruments.size()));
  o.U16(1);  // linear frequency table
  o.U16(static_cast<uint32_t>(m.speed));
  o.U16(static_cast<uint32_t>(m.bpm));
  for (int i = 0; i < 256; ++i) o.U8(i < static_cast<int>(m.orders.size()) ? m.orders[i] : 0);

  for (const Pattern& p : m.patterns) {
    if (p.channels != m.channels || p.rows < 1 || p.rows > 256)
      throw std::invalid_argument("module \"" + m.name + "\": a pattern of the wrong shape");
    const std::vector<uint8_t> data = PackPattern(p);
    if (data.size() > 0xffff) throw std::invalid_argument("module \"" + m.name + "\": pattern too large");
    // Pattern header length, counting these four bytes, the packing-type byte, the row count and
    // the packed size.
    o.U32(9);
    o.U8(0);
    o.U16(static_cast<uint32_t>(p.rows));
    o.U16(static_cast<uint32_t>(data.size()));
    o.bytes.insert(o.bytes.end(), data.begin(), data.end());
  }

  for (const Instrument& in : m.instruments) {
    const std::size_t start = o.bytes.size();
    o.U32(263);  // as FastTracker 2 writes it, with the reserved tail
    o.Text(in.name, 22);
    o.U8(0);
    o.U16(1);  // one sample
    o.U32(40);
    o.Zeros(96);  // every note plays sample 0
    const Envelope& env = in.volumeEnvelope;
    if (env.points.size() > 12)
      throw std::invalid_argument("instrument \"" + in.name + "\": envelope too long");
    for (std::size_t i = 0; i < 12; ++i) {
      o.U16(i < env.points.size() ? env.points[i].first : 0);
      o.U16(i < env.points.size() ? env.points[i].second : 0);
    }
    o.Zeros(48);  // no panning envelope
    o.U8(static_cast<uint32_t>(env.points.size()));
    o.U8(0);
    // No sustain (-1) writes index 0, but then the sustain bit below stays clear.
    o.U8(env.sustain < 0 ? 0 : static_cast<uint32_t>(env.sustain));
    o.U8(0);
    o.U8(0);
    o.U8(0);
    o.U8(0);
    o.U8(0);
    o.U8((env.points.empty() ? 0 : 1) | (env.sustain >= 0 ? 2 : 0));
    o.U8(0);
    o.U8(0);  // sine vibrato
    o.U8(in.vibratoSweep);
    o.U8(in.vibratoDepth);
    o.U8(in.vibratoRate);
    o.U16(in.fadeout);
    // The fields above come to 241 bytes, so 22 zero bytes complete the 263 declared at start.
    o.Zeros(263 - (o.bytes.size() - start));

    // Lengths are in bytes, two per sample: a loop from sample 100 of 1000 starts at byte 200 and
    // runs 1800 bytes to the end.
    const auto length = static_cast<uint32_t>(in.samples.size() * 2);
    o.U32(length);
    o.U32(in.loop ? static_cast<uint32_t>(in.loopStart * 2) : 0);
    o.U32(in.loop ? length - static_cast<uint32_t>(in.loopStart * 2) : 0);
    o.U8(in.volume);
    o.U8(static_cast<uint8_t>(in.finetune));
    o.U8((in.loop ? 1 : 0) | 0x10);  // forward loop, 16-bit
    o.U8(in.panning);
    o.U8(static_cast<uint8_t>(in.relativeNote));
    o.U8(0);
    o.Text(in.name, 22);
    // 16-bit samples are stored as differences from the previous one.
    int16_t previous = 0;
    for (int16_t s : in.samples) {
      // The difference is taken in unsigned 16-bit arithmetic, so it wraps instead of overflowing:
      // 1000 then -1000 stores 1000 then 63536.
      o.U16(static_cast<uint16_t>(static_cast<uint16_t>(s) - static_cast<uint16_t>(previous)));
      previous = s;
    }
  }
  return o.bytes;
}

}  // namespace xm
