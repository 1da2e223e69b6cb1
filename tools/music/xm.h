// A FastTracker 2 extended module (".xm", version 1.04) in memory, and its writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace xm {

constexpr uint8_t kKeyOff = 97;

// XM note of a MIDI note number (C-4 = 49 is MIDI 60); 0 is "no note".
inline uint8_t Note(int midi) { return static_cast<uint8_t>(midi - 11); }

struct Cell {
  uint8_t note = 0;        // 1..96, kKeyOff, 0 none
  uint8_t instrument = 0;  // 1-based, 0 none
  uint8_t volume = 0;      // volume column byte (0x10 + 0..64 sets the volume), 0 none
  uint8_t effect = 0;
  uint8_t param = 0;
  bool Empty() const { return !note && !instrument && !volume && !effect && !param; }
};

struct Pattern {
  Pattern(int rowCount, int channelCount)
      : rows(rowCount), channels(channelCount), cells(rowCount * channelCount) {}
  Cell& At(int row, int channel) { return cells.at(static_cast<std::size_t>(row) * channels + channel); }
  int rows, channels;
  std::vector<Cell> cells;
};

struct Envelope {
  std::vector<std::pair<uint16_t, uint16_t>> points;  // (tick, value 0..64)
  int sustain = -1;                                   // point index held until key off, -1 none
};

struct Instrument {
  std::string name;
  std::vector<int16_t> samples;
  bool loop = false;  // the whole sample loops (forward) when set
  int loopStart = 0;  // in samples
  uint8_t volume = 64;
  int8_t finetune = 0;
  int8_t relativeNote = 0;
  uint8_t panning = 128;
  Envelope volumeEnvelope;
  uint16_t fadeout = 0;
  uint8_t vibratoDepth = 0, vibratoRate = 0, vibratoSweep = 0;
};

struct Module {
  std::string name;
  int channels = 8;
  int speed = 6;  // ticks per row
  int bpm = 125;
  int restart = 0;
  std::vector<uint8_t> orders;
  std::vector<Pattern> patterns;
  std::vector<Instrument> instruments;
};

// The file's bytes; throws std::invalid_argument for a module the format cannot hold.
std::vector<uint8_t> Write(const Module& module);

}  // namespace xm
