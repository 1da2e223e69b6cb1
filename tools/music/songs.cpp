#include "tools/music/songs.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "tools/music/instruments.h"

namespace music {

namespace {

// Channels every song uses the same way.
enum Channel { kKickCh, kSnareCh, kHatCh, kBassCh, kLeadCh, kArpCh, kPad1, kPad2, kPad3, kEchoCh, kChannels };
constexpr int kRowsPerBar = 16;  // sixteenth notes, four rows to the beat
constexpr int kBars = 4;         // bars per pattern
constexpr int kRows = kRowsPerBar * kBars;

// Volume-column byte for a volume 0..64.
uint8_t Vol(int v) { return static_cast<uint8_t>(0x10 + std::clamp(v, 0, 64)); }

struct Chord {
  int root;     // MIDI note of the root, in the octave of middle C or below
  int quality;  // 0 minor, 1 major, 2 diminished, 3 suspended fourth
  std::array<int, 3> Tones() const {
    static const int kThird[] = {3, 4, 3, 5};
    static const int kFifth[] = {7, 7, 6, 7};
    return {root, root + kThird[quality], root + kFifth[quality]};
  }
};

constexpr Chord Min(int r) { return {r, 0}; }
constexpr Chord Maj(int r) { return {r, 1}; }
constexpr Chord Sus(int r) { return {r, 3}; }

// Note names as MIDI numbers in the octave below middle C.
enum : int { C3 = 48, Cs3, D3, Ds3, E3, F3, Fs3, G3, Gs3, A3, As3, B3 };

// xorshift32, so the melodies are the same on every build.
class Dice {
 public:
  explicit Dice(uint32_t seed) : s_(seed ? seed : 1) {}
  int Roll(int n) {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return static_cast<int>(s_ % static_cast<uint32_t>(n));
  }

 private:
  uint32_t s_;
};

enum class Drums { None, Distant, Driving, HalfTime, Break, Fill };
enum class BassStyle { None, Drone, Eighths, Pulse, Syncopated, Sixteenths, Long };
enum class ArpStyle { None, Up, UpDown, Broken, Sparse };

// One pattern of a song: four bars over four chords, and which parts play.
struct Section {
  std::array<Chord, kBars> chords;
  Drums drums = Drums::None;
  BassStyle bass = BassStyle::None;
  ArpStyle arp = ArpStyle::None;
  bool pad = true;
  uint32_t melody = 0;  // seed of the lead's phrase; 0 for none
  int melodyOctave = 0;
  bool bellMelody = false;  // the tune on the bell (echoed) instead of the lead
  int dynamics = 64;        // scales every volume of the section
  bool lastFill = false;    // the drums fill the last bar
};

struct Instruments {
  int kick = 0, snare = 0, hat = 0, openHat = 0, tom = 0, bass = 0, lead = 0, arp = 0, pad = 0, bell = 0;
};

class Composer {
 public:
  Composer(const Instruments& ins, std::array<int, 7> scale) : ins_(ins), scale_(scale) {}

  xm::Pattern Build(const Section& s) {
    xm::Pattern p(kRows, kChannels);
    dyn_ = s.dynamics;
    for (int bar = 0; bar < kBars; ++bar) {
      const Chord& c = s.chords[bar];
      const Drums drums = (s.lastFill && bar == kBars - 1) ? Drums::Fill : s.drums;
      DrumBar(p, bar, drums, s.drums);
      BassBar(p, bar, c, s.bass);
      ArpBar(p, bar, c, s.arp);
      if (s.pad)
        PadBar(p, bar, c,
               bar == 0 || !(c.root == s.chords[bar - 1].root && c.quality == s.chords[bar - 1].quality));
    }
    if (s.melody) Melody(p, s);
    return p;
  }

 private:
  void Put(xm::Pattern& p, int row, int ch, int midi, int ins, int vol) {
    xm::Cell& cell = p.At(row, ch);
    cell.note = xm::Note(midi);
    cell.instrument = static_cast<uint8_t>(ins);
    cell.volume = Vol(vol * dyn_ / 64);
  }
  void Off(xm::Pattern& p, int row, int ch) {
    xm::Cell& cell = p.At(row, ch);
    if (cell.note == 0) cell.note = xm::kKeyOff;
  }

  void DrumBar(xm::Pattern& p, int bar, Drums style, Drums base) {
    const int r0 = bar * kRowsPerBar;
    auto kick = [&](int step, int v) { Put(p, r0 + step, kKickCh, 60, ins_.kick, v); };
    auto snare = [&](int step, int v) { Put(p, r0 + step, kSnareCh, 60, ins_.snare, v); };
    auto hat = [&](int step, int v) { Put(p, r0 + step, kHatCh, 60, ins_.hat, v); };
    auto open = [&](int step, int v) { Put(p, r0 + step, kHatCh, 60, ins_.openHat, v); };
    switch (style) {
      case Drums::None: break;
      case Drums::Distant:
        // A far-off drum on the first beat, and a softer answer in every other bar.
        Put(p, r0, kKickCh, 55, ins_.tom, 44);
        if (bar % 2 == 1) Put(p, r0 + 10, kKickCh, 55, ins_.tom, 26);
        break;
      case Drums::Driving:
        for (int b = 0; b < 4; ++b) kick(b * 4, 60);
        snare(4, 52);
        snare(12, 52);
        for (int s = 0; s < 16; s += 2) {
          if (s % 4 == 2) {
            open(s, 40);
          } else {
            hat(s, 30);
          }
        }
        hat(15, 18);
        break;
      case Drums::HalfTime:
        kick(0, 62);
        kick(6, 48);
        kick(10, 54);
        snare(8, 56);
        for (int s = 0; s < 16; s += 2) hat(s, s % 4 == 0 ? 34 : 22);
        hat(13, 18);
        break;
      case Drums::Break:
        kick(0, 62);
        kick(6, 52);
        kick(10, 58);
        snare(4, 54);
        snare(12, 54);
        snare(15, 24);
        for (int s = 0; s < 16; ++s) hat(s, s % 2 == 0 ? 30 : 16);
        break;
      case Drums::Fill: {
        // A roll into the next pattern in the style of the section.
        kick(0, 60);
        if (base != Drums::HalfTime) kick(4, 52);
        const int from = base == Drums::Distant ? 8 : 6;
        for (int s = from; s < 16; ++s) {
          if (base == Drums::Distant) {
            if (s % 2 == 0) Put(p, r0 + s, kSnareCh, 48 + s, ins_.tom, 20 + s * 2);
          } else {
            snare(s, 24 + (s - from) * 3);
          }
        }
        if (base != Drums::Distant) hat(0, 30);
        break;
      }
    }
  }

  void BassBar(xm::Pattern& p, int bar, const Chord& c, BassStyle style) {
    const int r0 = bar * kRowsPerBar;
    // Two octaves under the chord, kept between E1 and G2: lower, small speakers lose it.
    int root = c.root - 24;
    while (root < 28) root += 12;
    while (root > 43) root -= 12;
    const int fifth = root + (c.Tones()[2] - c.root);
    switch (style) {
      case BassStyle::None: break;
      case BassStyle::Drone:
        if (bar % 2 == 0) Put(p, r0, kBassCh, root, ins_.bass, 50);
        break;
      case BassStyle::Long:
        Put(p, r0, kBassCh, root, ins_.bass, 48);
        Put(p, r0 + 8, kBassCh, bar % 2 ? fifth : root, ins_.bass, 40);
        break;
      case BassStyle::Eighths:
        for (int s = 0; s < 16; s += 2) {
          const int note = (s == 6 || s == 14) ? root + 12 : root;
          Put(p, r0 + s, kBassCh, note, ins_.bass, s % 4 == 0 ? 56 : 44);
          Off(p, r0 + s + 1, kBassCh);
        }
        break;
      case BassStyle::Pulse:
        for (int s = 0; s < 16; s += 2) {
          Put(p, r0 + s, kBassCh, s >= 12 ? fifth : root, ins_.bass, s % 4 == 0 ? 54 : 40);
        }
        break;
      case BassStyle::Syncopated: {
        static const int kSteps[] = {0, 3, 6, 10, 12};
        for (int i = 0; i < 5; ++i) {
          const int s = kSteps[i];
          Put(p, r0 + s, kBassCh, i == 3 ? root + 1 : (i == 4 ? fifth : root), ins_.bass, i == 0 ? 58 : 46);
          Off(p, r0 + s + 2, kBassCh);
        }
        break;
      }
      case BassStyle::Sixteenths:
        for (int s = 0; s < 16; ++s) {
          const int note = (s % 8 == 7) ? fifth : (s % 4 == 2 ? root + 12 : root);
          Put(p, r0 + s, kBassCh, note, ins_.bass, s % 4 == 0 ? 56 : 38);
        }
        break;
    }
  }

  void ArpBar(xm::Pattern& p, int bar, const Chord& c, ArpStyle style) {
    if (style == ArpStyle::None) return;
    const int r0 = bar * kRowsPerBar;
    const auto t = c.Tones();
    const int notes[] = {t[0] + 12, t[1] + 12, t[2] + 12, t[0] + 24, t[2] + 12, t[1] + 12};
    for (int s = 0; s < 16; ++s) {
      int idx = -1;
      switch (style) {
        case ArpStyle::Up: idx = s % 4; break;
        case ArpStyle::UpDown: idx = s % 6; break;
        case ArpStyle::Broken:
          if (s % 2 == 0) idx = (s / 2) % 3 == 2 ? 3 : (s / 2) % 3;
          break;
        case ArpStyle::Sparse:
          if (s % 4 == 0) idx = (s / 4) % 4;
          break;
        case ArpStyle::None: break;
      }
      if (idx >= 0) Put(p, r0 + s, kArpCh, notes[idx], ins_.arp, s % 4 == 0 ? 40 : 30);
    }
  }

  void PadBar(xm::Pattern& p, int bar, const Chord& c, bool changed) {
    if (!changed) return;
    const int r0 = bar * kRowsPerBar;
    // The voicing nearest to the last one, so the pad moves as little as it can.
    auto t = c.Tones();
    std::array<int, 3> best = t;
    int bestCost = 1 << 30;
    for (int inversion = 0; inversion < 3; ++inversion) {
      std::array<int, 3> v = t;
      for (int i = 0; i < inversion; ++i) v[i] += 12;
      std::sort(v.begin(), v.end());
      for (int shift : {-12, 0, 12}) {
        int cost = 0;
        for (int i = 0; i < 3; ++i) cost += std::abs(v[i] + shift - lastPad_[i]);
        if (v[0] + shift < 50 || v[2] + shift > 74) cost += 100;
        if (cost < bestCost) {
          bestCost = cost;
          best = {v[0] + shift, v[1] + shift, v[2] + shift};
        }
      }
    }
    lastPad_ = best;
    for (int i = 0; i < 3; ++i) Put(p, r0, kPad1 + i, best[i], ins_.pad, 44);
  }

  int ScaleIndex(int midi) const {
    int best = 0, bestDist = 1 << 30;
    for (int i = 0; i < 7 * 5; ++i) {
      const int n = scale_[i % 7] + 12 * (i / 7) + 36;
      if (std::abs(n - midi) < bestDist) {
        bestDist = std::abs(n - midi);
        best = i;
      }
    }
    return best;
  }
  int ScaleNote(int index) const { return scale_[index % 7] + 12 * (index / 7) + 36; }

  // The chord tone nearest `from` in the direction `dir` (-1 down, +1 up, 0 either way).
  int ChordTone(const Chord& c, int from, int dir) const {
    int best = from, bestDist = 1 << 30;
    for (int oct = 0; oct < 7; ++oct)
      for (int t : c.Tones()) {
        const int n = t - 36 + 12 * oct;
        if ((dir > 0 && n <= from) || (dir < 0 && n >= from)) continue;
        if (std::abs(n - from) < bestDist) {
          bestDist = std::abs(n - from);
          best = n;
        }
      }
    return best;
  }

  // A four-bar phrase with a contour: the line moves up or down through the scale, lands on a
  // tone of the chord on the strong beats, turns at the edges of its register, repeats the
  // first bar's figure on the third bar's chord, and ends on the last chord's root.
  void Melody(xm::Pattern& p, const Section& s) {
    Dice dice(s.melody);
    static const char* const kRhythms[] = {
        "x..x..x.x...x...", "x...x.x.x...x.x.", "x.x.x...x..x....", "x..x..x...x.x...",
        "x.......x.x.x...", "x...x...x..xx...", "x.x...x.x...x...", "x..x....x.xx.x..",
    };
    const int a = dice.Roll(8), b = dice.Roll(8);
    const char* rhythms[kBars] = {kRhythms[a], kRhythms[b], kRhythms[a], "x.....x.x......."};
    const int low = 60 + 12 * s.melodyOctave, high = 79 + 12 * s.melodyOctave;
    int note = ChordTone(s.chords[0], low + 3 + dice.Roll(8), 0);
    int dir = dice.Roll(2) ? 1 : -1;
    std::vector<int> figure;  // the first bar, in scale steps from its first note
    const int ch = s.bellMelody ? kEchoCh : kLeadCh;
    const int ins = s.bellMelody ? ins_.bell : ins_.lead;
    for (int bar = 0; bar < kBars; ++bar) {
      const Chord& chord = s.chords[bar];
      int k = 0, barStart = 0;
      for (int step = 0; step < 16; ++step) {
        if (rhythms[bar][step] != 'x') continue;
        if (bar == 2 && k < static_cast<int>(figure.size())) {
          // The figure again, from the chord tone nearest where the line is.
          if (k == 0) barStart = ScaleIndex(ChordTone(chord, note, 0));
          note = ScaleNote(barStart + figure[k]);
        } else if (bar == 3 && step == 8) {
          note = ChordTone({chord.root, chord.quality}, note, 0);
          while ((note - chord.root) % 12 != 0) note = ScaleNote(ScaleIndex(note) - 1);
          while (note < low) note += 12;
          while (note > high) note -= 12;
        } else if (step % 4 == 0) {
          note = ChordTone(chord, note, dice.Roll(4) == 0 ? 0 : dir);
        } else {
          static const int kMoves[] = {1, 1, 2, 1, -1, 1, 2, -1};
          note = ScaleNote(ScaleIndex(note) + dir * kMoves[dice.Roll(8)]);
        }
        if (note > high) {
          while (note > high) note = ScaleNote(ScaleIndex(note) - 2);
          dir = -1;
        } else if (note < low) {
          while (note < low) note = ScaleNote(ScaleIndex(note) + 2);
          dir = 1;
        } else if (dice.Roll(5) == 0) {
          dir = -dir;
        }
        if (bar == 0) {
          if (k == 0) barStart = ScaleIndex(note);
          figure.push_back(ScaleIndex(note) - barStart);
        }
        ++k;
        const int row = bar * kRowsPerBar + step;
        const int vol = step % 4 == 0 ? 56 : 46;
        Put(p, row, ch, note, ins, vol);
        if (s.bellMelody && row + 3 < kRows) {
          // The bell's echo, softer, on the lead's channel.
          xm::Cell& echo = p.At(row + 3, kLeadCh);
          if (echo.note == 0) Put(p, row + 3, kLeadCh, note, ins_.bell, vol / 3);
        }
      }
    }
    if (!s.bellMelody) Off(p, kRows - 4, kLeadCh);
  }

  Instruments ins_;
  std::array<int, 7> scale_;
  std::array<int, 3> lastPad_ = {57, 60, 64};
  int dyn_ = 64;
};

// Instruments of a song: the voices it lists, numbered in that order from 1.
struct Kit {
  std::vector<xm::Instrument> list;
  int Add(Voice v, uint32_t seed) {
    list.push_back(MakeInstrument(v, seed));
    return static_cast<int>(list.size());
  }
};

xm::Module Assemble(const std::string& name, int bpm, Kit kit, const Instruments& ins,
                    std::array<int, 7> scale, const std::vector<Section>& sections,
                    const std::vector<int>& order, int globalVolume) {
  xm::Module m;
  m.name = name;
  m.channels = kChannels;
  m.speed = 6;
  m.bpm = bpm;
  m.restart = 0;
  m.instruments = std::move(kit.list);
  Composer composer(ins, scale);
  for (const Section& s : sections) m.patterns.push_back(composer.Build(s));
  for (int o : order) m.orders.push_back(static_cast<uint8_t>(o));
  // Global volume on the first row of the first order: the sum of ten channels stays under
  // full scale, and it is set again each time the song comes round.
  xm::Cell& first = m.patterns[m.orders[0]].At(0, kEchoCh);
  first.effect = 0x10;  // Gxx, set global volume
  first.param = static_cast<uint8_t>(globalVolume);
  return m;
}

// D minor, slow: a drone, distant voices, a bell that echoes in the dark, a drum far away.
xm::Module Menu() {
  Kit kit;
  Instruments ins;
  ins.pad = kit.Add(Voice::Choir, 11);
  ins.bass = kit.Add(Voice::Drone, 12);
  ins.bell = kit.Add(Voice::Bell, 13);
  ins.tom = kit.Add(Voice::Tom, 14);
  ins.snare = ins.tom;
  ins.arp = kit.Add(Voice::Pluck, 15);
  const std::array<int, 7> dMinor = {2, 4, 5, 7, 9, 10, 12 + 0};
  const std::array<Chord, 4> p1 = {Min(D3), Min(D3), Maj(As3 - 12), Maj(As3 - 12)};
  const std::array<Chord, 4> p2 = {Min(G3), Min(G3), Maj(A3), Sus(A3)};
  const std::array<Chord, 4> p3 = {Min(D3), Maj(F3), Min(G3), Maj(A3)};
  std::vector<Section> s(6);
  s[0] = {p1, Drums::None, BassStyle::Drone, ArpStyle::None, true, 0, 0, false, 50};
  s[1] = {p2, Drums::Distant, BassStyle::Drone, ArpStyle::None, true, 0x5eed01, 0, true, 56};
  s[2] = {p1, Drums::Distant, BassStyle::Drone, ArpStyle::Sparse, true, 0x5eed02, 0, true, 60};
  s[3] = {p3, Drums::Distant, BassStyle::Drone, ArpStyle::Sparse, true, 0x5eed01, 0, true, 60, true};
  s[4] = {p2, Drums::None, BassStyle::Drone, ArpStyle::Sparse, true, 0, 0, false, 54};
  s[5] = {p3, Drums::Distant, BassStyle::Drone, ArpStyle::None, true, 0x5eed03, 0, true, 52};
  return Assemble("Menu", 70, std::move(kit), ins, dMinor, s, {0, 1, 2, 3, 4, 1, 2, 5}, 56);
}

// E minor, driving: four to the floor, pumping octave bass, a plucked arpeggio and a lead.
xm::Module Main1() {
  Kit kit;
  Instruments ins;
  ins.kick = kit.Add(Voice::Kick, 21);
  ins.snare = kit.Add(Voice::Snare, 22);
  ins.hat = kit.Add(Voice::HiHat, 23);
  ins.openHat = kit.Add(Voice::OpenHat, 24);
  ins.bass = kit.Add(Voice::Bass, 25);
  ins.lead = kit.Add(Voice::Lead, 26);
  ins.arp = kit.Add(Voice::Pluck, 27);
  ins.pad = kit.Add(Voice::Pad, 28);
  ins.bell = kit.Add(Voice::Bell, 29);
  const std::array<int, 7> eMinor = {4, 6, 7, 9, 11, 12, 14};
  const std::array<Chord, 4> a = {Min(E3), Maj(C3), Maj(D3), Maj(B3 - 12)};
  const std::array<Chord, 4> b = {Maj(C3), Maj(D3), Min(E3), Min(E3)};
  const std::array<Chord, 4> c = {Min(A3 - 12), Maj(C3), Maj(D3), Maj(B3 - 12)};
  std::vector<Section> s(7);
  s[0] = {a, Drums::None, BassStyle::Pulse, ArpStyle::Up, true, 0, 0, false, 52};
  s[1] = {a, Drums::Driving, BassStyle::Eighths, ArpStyle::Up, true, 0, 0, false, 60, true};
  s[2] = {a, Drums::Driving, BassStyle::Eighths, ArpStyle::Up, true, 0x1e01, 0, false, 64};
  s[3] = {b, Drums::Driving, BassStyle::Eighths, ArpStyle::UpDown, true, 0x1e02, 0, false, 64, true};
  s[4] = {c, Drums::HalfTime, BassStyle::Pulse, ArpStyle::Broken, true, 0x1e03, 0, true, 58};
  s[5] = {c, Drums::Driving, BassStyle::Sixteenths, ArpStyle::UpDown, true, 0x1e04, 1, false, 64, true};
  s[6] = {b, Drums::Driving, BassStyle::Eighths, ArpStyle::Up, true, 0x1e01, 0, false, 64, true};
  return Assemble("Main1", 138, std::move(kit), ins, eMinor, s,
                  {0, 1, 2, 3, 2, 6, 4, 4, 5, 5, 1, 2, 3, 2, 6, 1}, 44);
}

// D phrygian, tense: a half-time beat, a bass that leans on the flat second, strings and a bell.
xm::Module Main2() {
  Kit kit;
  Instruments ins;
  ins.kick = kit.Add(Voice::Kick, 31);
  ins.snare = kit.Add(Voice::Snare, 32);
  ins.hat = kit.Add(Voice::HiHat, 33);
  ins.openHat = kit.Add(Voice::OpenHat, 34);
  ins.bass = kit.Add(Voice::Bass, 35);
  ins.lead = kit.Add(Voice::Strings, 36);
  ins.arp = kit.Add(Voice::Pluck, 37);
  ins.pad = kit.Add(Voice::Strings, 38);
  ins.bell = kit.Add(Voice::Bell, 39);
  ins.tom = kit.Add(Voice::Tom, 40);
  const std::array<int, 7> dPhrygian = {2, 3, 5, 7, 9, 10, 12};
  const std::array<Chord, 4> a = {Min(D3), Maj(Ds3), Min(D3), Maj(C3)};
  const std::array<Chord, 4> b = {Maj(As3 - 12), Maj(C3), Maj(Ds3), Sus(D3)};
  const std::array<Chord, 4> c = {Min(G3), Maj(Ds3), Min(D3), Maj(A3 - 12)};
  std::vector<Section> s(6);
  s[0] = {a, Drums::None, BassStyle::Syncopated, ArpStyle::None, true, 0, 0, false, 54};
  s[1] = {a, Drums::HalfTime, BassStyle::Syncopated, ArpStyle::Broken, true, 0, 0, false, 60, true};
  s[2] = {a, Drums::HalfTime, BassStyle::Syncopated, ArpStyle::Broken, true, 0x2e01, 0, true, 64};
  s[3] = {b, Drums::Driving, BassStyle::Pulse, ArpStyle::UpDown, true, 0x2e02, 0, false, 64, true};
  s[4] = {c, Drums::HalfTime, BassStyle::Long, ArpStyle::Sparse, true, 0x2e03, 0, true, 58, true};
  s[5] = {b, Drums::Driving, BassStyle::Sixteenths, ArpStyle::UpDown, true, 0x2e04, 0, false, 64, true};
  return Assemble("Main2", 124, std::move(kit), ins, dPhrygian, s,
                  {0, 1, 2, 2, 3, 4, 1, 2, 5, 4, 3, 5, 2, 1, 4}, 44);
}

// C minor, fast: a breakbeat, running sixteenth bass, a high square lead.
xm::Module Main3() {
  Kit kit;
  Instruments ins;
  ins.kick = kit.Add(Voice::Kick, 41);
  ins.snare = kit.Add(Voice::Snare, 42);
  ins.hat = kit.Add(Voice::HiHat, 43);
  ins.openHat = kit.Add(Voice::OpenHat, 44);
  ins.bass = kit.Add(Voice::Bass, 45);
  ins.lead = kit.Add(Voice::Lead, 46);
  ins.arp = kit.Add(Voice::Pluck, 47);
  ins.pad = kit.Add(Voice::Pad, 48);
  ins.bell = kit.Add(Voice::Bell, 49);
  const std::array<int, 7> cMinor = {0, 2, 3, 5, 7, 8, 11};  // harmonic minor: the raised seventh bites
  const std::array<Chord, 4> a = {Min(C3), Maj(Gs3 - 12), Maj(Ds3), Maj(G3 - 12)};
  const std::array<Chord, 4> b = {Min(F3), Min(C3), Maj(Gs3 - 12), Maj(G3 - 12)};
  const std::array<Chord, 4> c = {Maj(Gs3 - 12), Maj(As3 - 12), Min(C3), Min(C3)};
  std::vector<Section> s(7);
  s[0] = {a, Drums::None, BassStyle::Sixteenths, ArpStyle::None, true, 0, 0, false, 50};
  s[1] = {a, Drums::Break, BassStyle::Sixteenths, ArpStyle::Up, true, 0, 0, false, 60, true};
  s[2] = {a, Drums::Break, BassStyle::Sixteenths, ArpStyle::Up, true, 0x3e01, 1, false, 64};
  s[3] = {b, Drums::Break, BassStyle::Eighths, ArpStyle::UpDown, true, 0x3e02, 1, false, 64, true};
  s[4] = {c, Drums::HalfTime, BassStyle::Pulse, ArpStyle::Broken, true, 0x3e03, 0, true, 56};
  s[5] = {c, Drums::Break, BassStyle::Sixteenths, ArpStyle::UpDown, true, 0x3e04, 1, false, 64, true};
  s[6] = {b, Drums::Driving, BassStyle::Sixteenths, ArpStyle::Up, true, 0x3e01, 1, false, 64, true};
  return Assemble("Main3", 152, std::move(kit), ins, cMinor, s,
                  {0, 1, 2, 3, 2, 6, 4, 4, 5, 5, 1, 2, 3, 6, 4, 5, 2, 1}, 44);
}

// A minor, slow and short: strings falling under a tolling bell.
xm::Module GameOver() {
  Kit kit;
  Instruments ins;
  ins.pad = kit.Add(Voice::Strings, 51);
  ins.bass = kit.Add(Voice::Drone, 52);
  ins.bell = kit.Add(Voice::Bell, 53);
  ins.lead = kit.Add(Voice::Strings, 54);
  ins.tom = kit.Add(Voice::Tom, 55);
  ins.arp = kit.Add(Voice::Pluck, 56);
  const std::array<int, 7> aMinor = {9, 11, 12, 14, 16, 17, 19};
  const std::array<Chord, 4> a = {Min(A3 - 12), Maj(F3), Min(D3), Maj(E3)};
  const std::array<Chord, 4> b = {Min(A3 - 12), Min(E3), Maj(F3), Maj(E3)};
  const std::array<Chord, 4> c = {Min(D3), Min(A3 - 12), Maj(E3), Min(A3 - 12)};
  std::vector<Section> s(4);
  s[0] = {a, Drums::None, BassStyle::Long, ArpStyle::None, true, 0x9e01, 0, true, 54};
  s[1] = {b, Drums::Distant, BassStyle::Long, ArpStyle::Sparse, true, 0x9e02, 0, false, 58};
  s[2] = {a, Drums::Distant, BassStyle::Long, ArpStyle::Sparse, true, 0x9e01, 0, false, 60};
  s[3] = {c, Drums::None, BassStyle::Long, ArpStyle::None, true, 0x9e03, 0, true, 50};
  return Assemble("GameOver", 60, std::move(kit), ins, aMinor, s, {0, 1, 2, 3}, 64);
}

}  // namespace

std::vector<Song> MakeSongs() {
  return {
      {"Menu", Menu()}, {"Main1", Main1()}, {"Main2", Main2()}, {"Main3", Main3()}, {"GameOver", GameOver()}};
}

}  // namespace music
