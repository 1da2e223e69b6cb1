// A sprite that writes what happens to it into a shared log, for the order tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "world/sprite.h"

namespace vh::test {

using Log = std::vector<std::string>;

class Probe : public TSprite {
 public:
  Probe(TSprite* parent, std::string name, Log& log, int x = 0, int y = 0, int size = 10)
      : TSprite(parent), name_(std::move(name)), log_(log) {
    PosX = x;
    PosY = y;
    Width = Height = size;
  }
  ~Probe() override { log_.push_back("free " + name_); }

  const std::string& name() const { return name_; }

  std::function<void(int)> onMove;
  std::function<void(TSprite*, bool&)> onCollide;

  void OnMove(int moveCount) override {
    log_.push_back("move " + name_);
    if (onMove) onMove(moveCount);
  }
  void OnDraw() override { log_.push_back("draw " + name_); }
  void OnCollide(TSprite* other, bool& done) override {
    auto* p = dynamic_cast<Probe*>(other);
    log_.push_back("hit " + name_ + ">" + (p ? p->name() : "?"));
    if (onCollide) onCollide(other, done);
  }

 private:
  std::string name_;
  Log& log_;
};

// Names of the sprites of a list, in list order.
inline std::vector<std::string> Names(const std::vector<TSprite*>& list) {
  std::vector<std::string> out;
  for (TSprite* s : list) {
    auto* p = dynamic_cast<Probe*>(s);
    out.push_back(p ? p->name() : "?");
  }
  return out;
}

// Only the log lines that start with prefix.
inline Log Only(const Log& log, const std::string& prefix) {
  Log out;
  for (const auto& line : log)
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  return out;
}

}  // namespace vh::test
