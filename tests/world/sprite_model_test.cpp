// The sprite tree without drawing: creation, layers, kill and purge, the move pass, the
// collision pass, the animation step and the number helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

#include "tests/world/probe.h"
#include "world/sprite.h"

namespace vh {
namespace {

using test::Log;
using test::Names;
using test::Only;
using test::Probe;
using Strings = std::vector<std::string>;

TEST(SpriteTree, CreationLinksIntoParentAndEngine) {
  Log log;
  TSpriteEngine engine(nullptr);
  auto* a = new Probe(&engine, "a", log);
  auto* b = new Probe(&engine, "b", log);
  auto* inner = new Probe(a, "inner", log);

  EXPECT_EQ(a->Engine, &engine);
  EXPECT_EQ(a->Parent, &engine);
  EXPECT_EQ(inner->Engine, &engine) << "a grandchild takes its parent's engine";
  EXPECT_EQ(inner->Parent, a);
  EXPECT_EQ(engine.SpriteCount, 3) << "every sprite below the root counts";
  EXPECT_EQ(engine.ChildCount(), 2);
  EXPECT_EQ(engine.Child(0), a);
  EXPECT_EQ(engine.Child(1), b);
  EXPECT_TRUE(a->Collides && a->Moves && a->Shown);
  EXPECT_FALSE(a->Dead);
  EXPECT_EQ(a->Layer(), 0);
  EXPECT_THROW(engine.Child(2), std::out_of_range);
  EXPECT_THROW(engine.Child(-1), std::out_of_range);

  a->PosX = 5;
  a->PosY = 7;
  inner->PosX = 1.5;
  inner->PosY = -2;
  EXPECT_DOUBLE_EQ(inner->AbsX(), 6.5);
  EXPECT_DOUBLE_EQ(inner->AbsY(), 5);
  EXPECT_EQ(engine.Width, 800);
  EXPECT_EQ(engine.Height, 600);
}

TEST(SpriteTree, NullParentIsRefused) { EXPECT_THROW(TSprite(nullptr), std::invalid_argument); }

// A class whose constructor fails after the base constructor has linked the sprite.
class Failing : public TSprite {
 public:
  explicit Failing(TSprite* parent) : TSprite(parent) { throw std::runtime_error("no picture"); }
};

TEST(SpriteTree, ThrowingConstructorLeavesNoEntryBehind) {
  Log log;
  TSpriteEngine engine(nullptr);
  auto* keep = new Probe(&engine, "keep", log);
  EXPECT_THROW(new Failing(&engine), std::runtime_error);
  EXPECT_EQ(engine.ChildCount(), 1);
  EXPECT_EQ(engine.SpriteCount, 1);
  EXPECT_EQ(engine.DrawList(), std::vector<TSprite*>{keep});
  engine.MoveAll(1);  // would touch the freed sprite if it were still listed
  EXPECT_EQ(Only(log, "move"), Strings{"move keep"});
}

// Freeing during a pass would leave the pass running on freed sprites (the mover's own among
// them): it is refused and the tree stays whole; a failing constructor mid-pass still unwinds.
TEST(SpriteTree, FreeingDuringAPassIsRefused) {
  Log log;
  TSpriteEngine engine(nullptr);
  auto* mover = new Probe(&engine, "mover", log);
  auto* other = new Probe(&engine, "other", log);
  auto* doomed = new Probe(&engine, "doomed", log, 100, 100);
  std::string refused;
  mover->onMove = [&](int) {
    for (auto free : {+[](TSpriteEngine& e) { e.Clear(); }, +[](TSpriteEngine& e) { e.Purge(); }}) {
      try {
        free(engine);
      } catch (const std::logic_error& error) {
        refused += "refused ";
      }
    }
    EXPECT_THROW(new Failing(&engine), std::runtime_error);
  };
  other->onCollide = [&](TSprite*, bool&) { EXPECT_THROW(engine.Clear(), std::logic_error); };
  doomed->Kill();
  engine.MoveAll(1);
  other->Collide();
  EXPECT_EQ(refused, "refused refused ");
  EXPECT_EQ(engine.ChildCount(), 3);
  EXPECT_EQ(Only(log, "hit"), Strings{"hit other>mover"});
  engine.Purge();  // between passes freeing works
  EXPECT_EQ(Only(log, "free"), Strings{"free doomed"});
  EXPECT_EQ(engine.ChildCount(), 2);
}

TEST(SpriteLayers, PlacementRule) {
  Log log;
  TSpriteEngine engine(nullptr);
  auto* a = new Probe(&engine, "a", log);
  auto* b = new Probe(&engine, "b", log);
  auto* c = new Probe(&engine, "c", log);
  // New sprites go in front of the first sprite of layer 0 or more: the newest is drawn first,
  // underneath the older ones.
  EXPECT_EQ(Names(engine.DrawList()), (Strings{"c", "b", "a"}));

  a->SetLayer(0);  // same layer: stays where it is
  EXPECT_EQ(Names(engine.DrawList()), (Strings{"c", "b", "a"}));

  struct Step {
    Probe* sprite;
    int layer;
    Strings expected;
  };
  const Step steps[] = {
      {a, -1, {"a", "c", "b"}}, {b, 2, {"a", "c", "b"}},
      {c, 2, {"a", "c", "b"}},  // in front of b, the first of layer 2
      {a, 2, {"a", "c", "b"}},  // in front of c
      {b, 1, {"b", "a", "c"}},  {c, -5, {"c", "b", "a"}},
      {a, 1, {"c", "a", "b"}},  // equal to b: placed last, so in front of it
  };
  for (const auto& step : steps) {
    step.sprite->SetLayer(step.layer);
    EXPECT_EQ(step.sprite->Layer(), step.layer);
    EXPECT_EQ(Names(engine.DrawList()), step.expected) << step.sprite->name() << " to layer " << step.layer;
  }
  // A new sprite takes layer 0: in front of the first sprite of layer 0 or more (a, at 1).
  auto* d = new Probe(&engine, "d", log);
  EXPECT_EQ(Names(engine.DrawList()), (Strings{"c", "d", "a", "b"}));
  // Creation order is untouched by layers.
  EXPECT_EQ(engine.Child(3), d);
  EXPECT_EQ(engine.Child(0), a);
}

TEST(SpriteLifecycle, KillOnlyMarksAndQueuesOnce) {
  Log log;
  TSpriteEngine engine(nullptr);
  auto* a = new Probe(&engine, "a", log);
  auto* b = new Probe(&engine, "b", log);
  b->Kill();
  a->Kill();
  b->Kill();  // already dead: not queued twice
  EXPECT_TRUE(a->Dead && b->Dead);
  EXPECT_EQ(Names(engine.DeadList()), (Strings{"b", "a"}));
  EXPECT_EQ(engine.ChildCount(), 2) << "killed sprites stay in their lists until Purge";
  EXPECT_EQ(engine.DrawList().size(), 2u);

  engine.Kill();  // the root has no engine: nothing happens
  EXPECT_FALSE(engine.Dead);
  EXPECT_EQ(engine.DeadList().size(), 2u);
}

TEST(SpriteLifecycle, PurgeFreesLastKilledFirst) {
  Log log;
  TSpriteEngine engine(nullptr);
  auto* a = new Probe(&engine, "a", log);
  auto* b = new Probe(&engine, "b", log);
  auto* c = new Probe(&engine, "c", log);
  auto* d = new Probe(&engine, "d", log);
  a->Kill();
  c->Kill();
  b->Kill();
  EXPECT_EQ(engine.SpriteCount, 4);
  engine.Purge();
  EXPECT_EQ(log, (Strings{"free b", "free c", "free a"}));
  EXPECT_EQ(engine.SpriteCount, 1);
  EXPECT_TRUE(engine.DeadList().empty());
  EXPECT_EQ(engine.ChildCount(), 1);
  EXPECT_EQ(engine.Child(0), d);
  EXPECT_EQ(engine.DrawList(), std::vector<TSprite*>{d});
}

TEST(SpriteLifecycle, FreeingAParentTakesItsKilledChildOffTheDeadList) {
  Log log;
  TSpriteEngine engine(nullptr);
  auto* parent = new Probe(&engine, "parent", log);
  auto* child = new Probe(parent, "child", log);
  new Probe(parent, "sibling", log);
  child->Kill();
  parent->Kill();
  EXPECT_EQ(engine.SpriteCount, 3);
  engine.Purge();  // frees the parent first, which frees the child: no second free
  EXPECT_EQ(log, (Strings{"free parent", "free sibling", "free child"}));
  EXPECT_EQ(engine.SpriteCount, 0);
  EXPECT_TRUE(engine.DeadList().empty());
}

TEST(SpriteLifecycle, ClearFreesLastChildFirst) {
  Log log;
  TSpriteEngine engine(nullptr);
  new Probe(&engine, "a", log);
  auto* b = new Probe(&engine, "b", log);
  new Probe(&engine, "c", log);
  b->Kill();
  engine.Clear();
  EXPECT_EQ(log, (Strings{"free c", "free b", "free a"}));
  EXPECT_EQ(engine.SpriteCount, 0);
  EXPECT_TRUE(engine.DeadList().empty());
  EXPECT_TRUE(engine.DrawList().empty());
}

TEST(SpriteLifecycle, EngineFreesTheWholeTree) {
  Log log;
  {
    TSpriteEngine engine(nullptr);
    auto* a = new Probe(&engine, "a", log);
    new Probe(a, "a1", log);
    new Probe(&engine, "b", log);
    a->Kill();
  }
  EXPECT_EQ(log, (Strings{"free b", "free a", "free a1"}));
}

TEST(SpriteMove, ChildrenCountedBeforeThePass) {
  Log log;
  TSpriteEngine engine(nullptr);
  auto* a = new Probe(&engine, "a", log);
  auto* b = new Probe(&engine, "b", log);
  auto* still = new Probe(&engine, "still", log);
  still->Moves = false;
  new Probe(still, "under-still", log);  // children of a non-moving sprite still move
  int counts = 0;
  a->onMove = [&](int m) {
    counts += m;
    if (engine.ChildCount() == 3) new Probe(&engine, "spawn", log);
    b->Kill();  // killed sprites are still moved
  };
  engine.MoveAll(3);
  EXPECT_EQ(log, (Strings{"move a", "move b", "move under-still"}));
  EXPECT_EQ(counts, 3);

  log.clear();
  engine.MoveAll(1);
  EXPECT_EQ(log, (Strings{"move a", "move b", "move under-still", "move spawn"}));
}

// Four 10 x 10 sprites on one spot; "s" runs the pass.
struct CollideFixture : ::testing::Test {
  Log log;
  TSpriteEngine engine{nullptr};
  Probe* s = new Probe(&engine, "s", log);
  Probe* t1 = new Probe(&engine, "t1", log);
  Probe* t2 = new Probe(&engine, "t2", log);
  Probe* t3 = new Probe(&engine, "t3", log);
};

TEST_F(CollideFixture, HitsInCreationOrderWithoutSelf) {
  EXPECT_EQ(s->Collide(), 3);
  EXPECT_EQ(log, (Strings{"hit s>t1", "hit s>t2", "hit s>t3"}));
  log.clear();
  t2->Kill();  // the sprite hit may be dead
  EXPECT_EQ(t3->Collide(), 3);
  EXPECT_EQ(log, (Strings{"hit t3>s", "hit t3>t1", "hit t3>t2"}));
}

TEST_F(CollideFixture, PassEndsWhenTheCollidingSpriteStops) {
  struct Case {
    const char* name;
    std::function<void(Probe*, bool&)> react;
  };
  const Case cases[] = {
      {"kills itself", [](Probe* self, bool&) { self->Kill(); }},
      {"stops colliding", [](Probe* self, bool&) { self->Collides = false; }},
      {"sets done", [](Probe*, bool& done) { done = true; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Log l;
    TSpriteEngine e(nullptr);
    auto* self = new Probe(&e, "self", l);
    auto* first = new Probe(&e, "first", l);
    new Probe(first, "first-child", l);
    new Probe(&e, "second", l);
    self->onCollide = [&](TSprite*, bool& done) { c.react(self, done); };
    EXPECT_EQ(self->Collide(), 1);
    EXPECT_EQ(Only(l, "hit"), Strings{"hit self>first"}) << "later sprites are not tested";
    EXPECT_EQ(self->Collide(), c.name == std::string("sets done") ? 1 : 0)
        << "a dead or non-colliding sprite runs no pass";
  }
}

TEST_F(CollideFixture, NonCollidingSpriteHidesItsChildren) {
  new Probe(t1, "t1-child", log);
  t2->Collides = false;
  new Probe(t2, "t2-child", log);
  new Probe(s, "s-child", log);  // the colliding sprite's own children are tested
  EXPECT_EQ(s->Collide(), 4);
  EXPECT_EQ(log, (Strings{"hit s>s-child", "hit s>t1", "hit s>t1-child", "hit s>t3"}));
}

TEST_F(CollideFixture, SpritesCreatedInThePassAreNotTested) {
  s->onCollide = [&](TSprite* other, bool&) {
    if (other == t1) new Probe(&engine, "new", log);
  };
  EXPECT_EQ(s->Collide(), 3);
  log.clear();
  EXPECT_EQ(s->Collide(), 4);
  EXPECT_EQ(Only(log, "hit"), (Strings{"hit s>t1", "hit s>t2", "hit s>t3", "hit s>new"}));
}

TEST_F(CollideFixture, NoEngineOrNotCollidingMeansNoPass) {
  s->Collides = false;
  EXPECT_EQ(s->Collide(), 0);
  EXPECT_EQ(engine.Collide(), 0);
  EXPECT_TRUE(log.empty());
}

// A sprite that refuses every hit from its side.
class Refusing : public Probe {
 public:
  using Probe::Probe;
  bool HitTest(TSprite*) override { return false; }
};

TEST(SpriteCollide, BothHitTestsMustAgree) {
  Log log;
  TSpriteEngine engine(nullptr);
  auto* s = new Probe(&engine, "s", log);
  auto* r = new Refusing(&engine, "r", log);
  new Probe(r, "r-child", log);  // a refused hit still goes on to the children
  EXPECT_EQ(s->Collide(), 1);
  EXPECT_EQ(log, Strings{"hit s>r-child"});
  log.clear();
  EXPECT_EQ(r->Collide(), 0);
}

TEST(SpriteCollide, HalfOpenRectangles) {
  struct Case {
    double x, y;
    bool hit;
  };
  // s is 10 x 10 at (0, 0).
  const Case cases[] = {
      {10, 0, false},  {0, 10, false}, {-10, 0, false}, {0, -10, false}, {10, 10, false},
      {9, 0, true},    {0, 9, true},   {-9, -9, true},  {9.9, 0, true},  // trunc(9.9) = 9
      {-9.9, 0, true},                                                   // trunc(-9.9) = -9, not -10
  };
  for (const auto& c : cases) {
    Log log;
    TSpriteEngine engine(nullptr);
    auto* s = new Probe(&engine, "s", log);
    auto* t = new Probe(&engine, "t", log);
    t->PosX = c.x;
    t->PosY = c.y;
    EXPECT_EQ(s->Collide(), c.hit ? 1 : 0) << "t at " << c.x << ", " << c.y;
  }
}

TEST(SpriteCollide, NestedPassDoesNotDisturbTheOuterOne) {
  Log log;
  TSpriteEngine engine(nullptr);
  auto* s = new Probe(&engine, "s", log);
  auto* t = new Probe(&engine, "t", log);
  new Probe(&engine, "u", log);
  auto* far = new Probe(&engine, "far", log, 500, 500);
  new Probe(&engine, "far2", log, 500, 500);
  s->onCollide = [&](TSprite* other, bool&) {
    if (other == t) {
      EXPECT_EQ(far->Collide(), 1);
    }
  };
  EXPECT_EQ(s->Collide(), 2);
  EXPECT_EQ(log, (Strings{"hit s>t", "hit far>far2", "hit s>u"}));
}

// A probe of the hero's kind, for the restricted passes; its name starts with "H".
class HeroKind : public Probe {
 public:
  HeroKind(TSprite* parent, std::string name, Log& log, int x = 0, int y = 0)
      : Probe(parent, std::move(name), log, x, y) {
    SetCollisionKind(TCollisionKind::Hero);
  }
};

// Every sprite on one spot unless said; "s" runs the pass. Hero-kind sprites at the top, as a
// child of a child, behind a sprite that does not collide, out of reach, and one more.
struct KindTree {
  Log log;
  TSpriteEngine engine{nullptr};
  Probe* s = new Probe(&engine, "s", log);
  Probe* a = new Probe(&engine, "a", log);
  Probe* a1 = new Probe(a, "a1", log);
  HeroKind* Hdeep = new HeroKind(a1, "Hdeep", log);
  HeroKind* H1 = new HeroKind(&engine, "H1", log);
  Probe* h1child = new Probe(H1, "h1-child", log);
  Probe* hidden = new Probe(&engine, "hidden", log);
  HeroKind* Hhidden = new HeroKind(hidden, "Hhidden", log);
  HeroKind* Hfar = new HeroKind(&engine, "Hfar", log, 500, 500);
  Probe* b = new Probe(&engine, "b", log);
  HeroKind* H2 = new HeroKind(&engine, "H2", log);
  Probe* c = new Probe(&engine, "c", log);
  KindTree() { hidden->Collides = false; }
};

// A pass restricted to the hero's kind acts exactly where the full pass acts on that kind: the
// same sprites in the same order, the same stops, created sprites and nested passes alike.
TEST(SpriteCollide, RestrictedPassActsWhereTheFullPassActsOnThatKind) {
  struct Case {
    const char* name;
    // Reacts only to hero-kind sprites, as the sprites that use the restriction do.
    std::function<void(KindTree&, TSprite* other, bool& done)> react;
    Strings restricted;  // the hits of s in the restricted pass
  };
  const Case cases[] = {
      {"plain", [](KindTree&, TSprite*, bool&) {}, {"hit s>Hdeep", "hit s>H1", "hit s>H2"}},
      {"creates sprites",
       [](KindTree& t, TSprite* other, bool&) {
         if (other != t.H1) return;
         new HeroKind(&t.engine, "Hnew-top", t.log);  // after the last counted: not tested
         new HeroKind(t.b, "Hnew-under-b", t.log);    // b's children are counted when b is reached
       },
       {"hit s>Hdeep", "hit s>H1", "hit s>Hnew-under-b", "hit s>H2"}},
      {"done at the deep one",
       [](KindTree& t, TSprite* other, bool& done) { done = other == t.Hdeep; },
       {"hit s>Hdeep"}},
      {"kills itself at H1",
       [](KindTree& t, TSprite* other, bool&) {
         if (other == t.H1) t.s->Kill();
       },
       {"hit s>Hdeep", "hit s>H1"}},
      {"stops colliding at H1",
       [](KindTree& t, TSprite* other, bool&) {
         if (other == t.H1) t.s->Collides = false;
       },
       {"hit s>Hdeep", "hit s>H1"}},
      {"nested passes",
       [](KindTree& t, TSprite* other, bool&) {
         if (other != t.H1) return;
         t.c->Collide();                       // a full pass inside
         t.H2->Collide(TCollisionKind::Hero);  // and a restricted one
       },
       {"hit s>Hdeep", "hit s>H1", "hit s>H2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Log logs[2];
    int hits[2];
    for (int restricted : {0, 1}) {
      KindTree t;
      t.s->onCollide = [&](TSprite* other, bool& done) { c.react(t, other, done); };
      hits[restricted] = restricted ? t.s->Collide(TCollisionKind::Hero) : t.s->Collide();
      for (const std::string& line : t.log) {
        // The full pass's hits of s on other kinds are the ones the restriction drops.
        if (!restricted && line.starts_with("hit s>") && !line.starts_with("hit s>H")) {
          --hits[0];
          continue;
        }
        if (!line.starts_with("free")) logs[restricted].push_back(line);
      }
    }
    EXPECT_EQ(logs[1], logs[0]);
    EXPECT_EQ(hits[1], hits[0]);
    EXPECT_EQ(Only(logs[1], "hit s>"), c.restricted);
  }
  // The nested passes ran inside the restricted pass, each over its own set of sprites.
  KindTree t;
  t.s->onCollide = [&](TSprite* other, bool& done) { cases[5].react(t, other, done); };
  t.s->Collide(TCollisionKind::Hero);
  EXPECT_EQ(Only(t.log, "hit H2>"), (Strings{"hit H2>Hdeep", "hit H2>H1"}));
  EXPECT_EQ(Only(t.log, "hit c>").size(), 8u);  // s, a, a1, Hdeep, H1, h1-child, b, H2
}

TEST(ImageAnimation, NonLoopingStopsOnItsLastPattern) {
  TSpriteEngine engine(nullptr);
  auto* s = new TImageSprite(&engine);
  s->FrameStart = 10;
  s->FrameCount = 4;
  s->FrameSpeed = 0.5;
  const int expectedPattern[] = {10, 11, 11, 12, 12, 13, 13, 13};
  for (int move = 1; move <= 8; ++move) {
    s->OnMove(1);
    EXPECT_EQ(s->CurrentPattern(), expectedPattern[move - 1]) << "move " << move;
    if (move < 8) {
      EXPECT_DOUBLE_EQ(s->FrameSpeed, 0.5) << "move " << move;
    }
  }
  EXPECT_DOUBLE_EQ(s->FramePos, 3);
  EXPECT_DOUBLE_EQ(s->FrameSpeed, 0);
  s->OnMove(5);
  EXPECT_DOUBLE_EQ(s->FramePos, 3);
}

TEST(ImageAnimation, Cases) {
  struct Case {
    const char* name;
    bool loop;
    int count;
    double pos, speed;
    int moveCount;
    double pos2, speed2;
  };
  const Case cases[] = {
      {"loop wraps", true, 7, 6.9, 0.3, 1, 0.2, 0.3},
      {"loop wraps several times", true, 4, 1.0, 1.5, 5, 0.5, 1.5},
      {"loop backwards", true, 4, 0.5, -1.0, 1, 3.5, -1.0},
      {"loop exact multiple", true, 4, 3.0, 1.0, 1, 0.0, 1.0},
      {"loop without frames", true, 0, 2.0, 1.0, 1, 0.0, 1.0},
      {"lag count scales the step", false, 10, 1.0, 0.5, 3, 2.5, 0.5},
      {"stop before the start", false, 4, 0.5, -1.0, 1, 0.0, 0.0},
      {"no frames", false, 0, 0.0, 1.0, 1, 0.0, 0.0},  // set to -1, then to 0
  };
  for (const auto& c : cases) {
    TSpriteEngine engine(nullptr);
    auto* s = new TImageSprite(&engine);
    s->FrameLoop = c.loop;
    s->FrameCount = c.count;
    s->FramePos = c.pos;
    s->FrameSpeed = c.speed;
    s->OnMove(c.moveCount);
    EXPECT_NEAR(s->FramePos, c.pos2, 1e-9) << c.name;
    EXPECT_DOUBLE_EQ(s->FrameSpeed, c.speed2) << c.name;
  }
}

TEST(ImageAnimation, MoveAllRunsTheStep) {
  TSpriteEngine engine(nullptr);
  auto* s = new TImageSprite(&engine);
  s->FrameCount = 8;
  s->FrameLoop = true;
  s->FrameSpeed = 1;
  engine.MoveAll(2);
  EXPECT_EQ(s->CurrentPattern(), 2);
  s->Moves = false;
  engine.MoveAll(2);
  EXPECT_EQ(s->CurrentPattern(), 2);
}

TEST(Background, MapSize) {
  TSpriteEngine engine(nullptr);
  auto* bg = new TBackgroundSprite(&engine);
  EXPECT_FALSE(bg->Collides);
  bg->SetMapSize(3, 2);
  EXPECT_EQ(bg->MapWidth(), 3);
  EXPECT_EQ(bg->MapHeight(), 2);
  bg->SetCell(2, 1, -1);
  bg->SetCollisionMap(2, 1, false);
  EXPECT_EQ(bg->Cell(2, 1), -1);
  EXPECT_FALSE(bg->CollisionMap(2, 1));
  EXPECT_THROW(bg->Cell(3, 0), std::out_of_range);
  EXPECT_THROW(bg->SetCell(0, -1, 1), std::out_of_range);

  bg->SetMapSize(2, 2);  // refilled
  EXPECT_EQ(bg->Cell(1, 1), 0);
  EXPECT_TRUE(bg->CollisionMap(1, 1));
  bg->SetMapSize(5, 0);
  EXPECT_EQ(bg->MapWidth(), 0);
  EXPECT_EQ(bg->MapHeight(), 0);
  EXPECT_THROW(bg->Cell(0, 0), std::out_of_range);
}

TEST(NumberHelpers, RoundHalfEvenAndTrunc) {
  struct Case {
    double x;
    int round, trunc;
  };
  const Case cases[] = {
      {0.5, 0, 0},    {1.5, 2, 1},    {2.5, 2, 2},    {3.5, 4, 3},    {-0.5, 0, 0}, {-1.5, -2, -1},
      {-2.5, -2, -2}, {2.4999, 2, 2}, {2.5001, 3, 2}, {-2.7, -3, -2}, {7.0, 7, 7},  {0.0, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RoundHalfEven(c.x), c.round) << c.x;
    EXPECT_EQ(Trunc(c.x), c.trunc) << c.x;
  }
  // Far off the surface or not a number: clamped, never undefined.
  EXPECT_EQ(Trunc(1e12), std::numeric_limits<int>::max());
  EXPECT_EQ(Trunc(-1e12), std::numeric_limits<int>::min());
  EXPECT_EQ(Trunc(std::nan("")), 0);
  EXPECT_EQ(RoundHalfEven(-1e12), std::numeric_limits<int>::min());
}

TEST(NumberHelpers, TurnCosAndSin) {
  struct Case {
    int angle;
    double cos, sin;
  };
  const double last = 2 * std::numbers::pi * 255 / 256;  // angle 255
  const Case cases[] = {
      {0, 1, 0},
      {64, 0, 1},
      {128, -1, 0},
      {192, 0, -1},
      {256, 1, 0},
      {512 + 64, 0, 1},
      {-64, 0, -1},
      {-128, -1, 0},
      {32, std::sqrt(0.5), std::sqrt(0.5)},
      {-1, std::cos(last), std::sin(last)},
      {-257, std::cos(last), std::sin(last)},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(TurnCos(c.angle), c.cos, 1e-12) << c.angle;
    EXPECT_NEAR(TurnSin(c.angle), c.sin, 1e-12) << c.angle;
  }
  // Sine comes from the same table, a quarter turn back.
  for (int a = -300; a < 300; ++a) EXPECT_EQ(TurnSin(a), TurnCos(a + 192)) << a;
  // Headings: 0 up, 64 right, 128 down, 192 left, as the step (cos(h - 64), sin(h - 64)).
  EXPECT_NEAR(TurnSin(0 - 64), -1, 1e-12);
  EXPECT_NEAR(TurnCos(64 - 64), 1, 1e-12);
  EXPECT_NEAR(TurnSin(128 - 64), 1, 1e-12);
  EXPECT_NEAR(TurnCos(192 - 64), -1, 1e-12);
}

}  // namespace
}  // namespace vh
