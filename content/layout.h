// Where everything stands on the 800 x 600 surface, and the names of the pictures placed there.
// The screens, the head-up display and the picture generator's mock-ups all read this one
// header, so the pictures, the places they are drawn and the rectangles that answer to the mouse
// cannot drift apart. Header-only and free of any library: tools/art includes it too.
//
// Rectangles are inclusive on both ends (a button 137 wide at x 38 answers on 38..174).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace vh::layout {

inline constexpr int kScreenW = 800, kScreenH = 600;

// Inclusive rectangle of surface pixels.
struct Rect {
  int x0, y0, x1, y1;
  constexpr bool Contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
  constexpr bool HoldsX(int x) const { return x >= x0 && x <= x1; }
  constexpr bool HoldsY(int y) const { return y >= y0 && y <= y1; }
};

// A still picture of a screen: name, top-left corner, draw layer.
struct Place {
  const char* picture;
  int x, y;
  int layer;
};

// A text drawn on the canvas: top-left corner and size in points.
struct TextAt {
  const char* text;
  int x, y;
  int size;
};

// ================================================================================================
// Menus
// ================================================================================================

// Canvas text colours (0xRRGGBB).
inline constexpr uint32_t kGreen = 0x008000;       // titles and chosen values
inline constexpr uint32_t kMoneyGreen = 0xC0DCC0;  // labels and help text
inline constexpr uint32_t kBlack = 0x000000;       // game-over texts

// --- Splash --------------------------------------------------------------------------------------
inline constexpr const char* kSplashBackdrop = "mySplash_fon";  // tiled
inline constexpr int kTitleX = 150, kTitleY = 250, kTitleW = 500, kTitleH = 100;
inline constexpr Place kSplashTitle{"mySplash", kTitleX, kTitleY, 100};
inline constexpr int kSplashMs = 4000;

// --- Backdrop of the main menu and the submenu screens (tiled, created last on layer 0) --------
inline constexpr const char* kMenuBackdrop = "menu";

// --- Main-menu strip: six items at x 514, y 118 + 70 i ------------------------------------------
inline constexpr int kStripX = 514, kStripY = 118, kStripPitch = 70;
inline constexpr int kStripW = 257, kStripH = 55;
inline constexpr int kStripCount = 6;
enum StripItem { kStartGame = 0, kOptions, kHighScore, kHelp, kVisitWebSite, kExit };
// Normal picture (layer 0) and lit picture (layer 1) of each item.
inline constexpr const char* kStripPicture[kStripCount] = {"Start Game_n", "Options_n",        "High Score_n",
                                                           "Help_n",       "Visit Web Site_n", "Exit_n"};
inline constexpr const char* kStripLit[kStripCount] = {"Start Game_d", "Options_d",        "High Score_d",
                                                       "Help_d",       "Visit Web Site_d", "Exit_d"};
constexpr int StripItemY(int i) { return kStripY + kStripPitch * i; }
// What answers to the mouse: 257 x 55 each, except High Score, which answers on 45 rows only.
inline constexpr Rect kStripHit[kStripCount] = {{514, 118, 770, 172}, {514, 188, 770, 242},
                                                {514, 258, 770, 302}, {514, 328, 770, 382},
                                                {514, 398, 770, 452}, {514, 468, 770, 522}};
// On the submenu screens, a pointer right of this x has entered the strip: back to the menu.
inline constexpr int kStripEnterX = 491;
// A submenu entered with the pointer right of this x puts the pointer back at (255, 320) of the
// window, so the next move does not return to the main menu at once.
inline constexpr int kSubmenuPointerFromX = 512;
inline constexpr int kSubmenuPointerX = 255, kSubmenuPointerY = 320;

// --- The maker's logo in the lower right corner -------------------------------------------------
inline constexpr int kLogoW = 74, kLogoH = 58;
inline constexpr const char* kLogoPicture = "kiv_inactiv";
inline constexpr const char* kLogoLit = "kiv_active";
// The main menu places the logo and its highlight at (682, 531); the submenu screens place the
// logo at (680, 530), exactly over the rectangle that answers to the mouse.
inline constexpr int kLogoMenuX = 682, kLogoMenuY = 531;
inline constexpr int kLogoSubmenuX = 680, kLogoSubmenuY = 530;
inline constexpr Rect kLogoHit{680, 530, 753, 587};

// --- Submenu panel ------------------------------------------------------------------------------
inline constexpr int kPanelX = 17, kPanelY = 117, kPanelW = 475, kPanelH = 446;
inline constexpr Place kPanel{"menuPodmenu", kPanelX, kPanelY, 0};

// --- Bottom buttons of the help, options and high-score screens ---------------------------------
inline constexpr int kButtonW = 137, kButtonH = 32;
inline constexpr int kButtonY = 523;
inline constexpr int kButtonX[3] = {38, 187, 336};  // previous/Clear, Back, next/View
inline constexpr int kButtonY1 = 554;               // bottom row of their hit rectangles
// Hit rectangles as the mouse handlers test them (the clicks of the right-hand button stop two
// columns short of its highlight test; the high-score Back answers one column further).
inline constexpr Rect kButtonLeftHit{38, 523, 174, 554};
inline constexpr Rect kButtonMiddleHit{187, 523, 323, 554};
inline constexpr Rect kButtonRightHit{336, 523, 472, 554};
inline constexpr Rect kButtonRightClick{336, 523, 470, 554};
inline constexpr Rect kHighScoreBackClick{187, 523, 324, 554};

// --- Help screen --------------------------------------------------------------------------------
inline constexpr Place kHelpPrev{"Help_prev", 38, kButtonY, 1};
inline constexpr Place kHelpBack{"Help_back_n", 186, kButtonY, 1};  // one left of the others
inline constexpr Place kHelpNext{"Help_next", 336, kButtonY, 1};
// Highlights: the previous-page highlight is drawn with "Help_Up", the next-page one with
// "Help_Down"; both Back buttons share "Help_Back_p".
inline constexpr Place kHelpPrevLit{"Help_Up", 38, kButtonY, 2};
inline constexpr Place kBackLit{"Help_Back_p", 187, kButtonY, 2};
inline constexpr Place kHelpNextLit{"Help_Down", 336, kButtonY, 2};
inline constexpr TextAt kHelpTitle{"HELP", 218, 120, 20};
inline constexpr int kHelpPages = 3;

inline constexpr TextAt kOverviewHeading{"GAME OVERVIEW AND OBJECTIVES", 80, 162, 16};
inline constexpr int kOverviewX = 40, kOverviewY = 190, kOverviewPitch = 20, kOverviewSize = 11;
inline constexpr const char* kOverviewLines[13] = {
    "The main character is an ordinary human, just like you and",
    "your neighbor. Everything he knows of this mystic world is",
    "that it might or might not exist. He hadn't really believed",
    "in it until Evil penetrated into his house and devilish",
    "forces have changed his destiny. He was thrown into the very",
    "heart of underground catacombs with the only thread of hope -",
    "to get out back to his world having crawled from a portal to",
    "a portal. Your task is to help him find his way back home",
    "through malicious monsters. Your armory includes a flak jacket,",
    "heavy lead bullets and a found by chance catacombs navigator,",
    "to say nothing about a bit of luck!",
    "Don't forget to collect all the gold that you see on your",
    "way in case you happen to get out alive."};

// Each heading stands 28 pixels above the first line under it, the lines 18 apart, so the last
// one ends well inside the panel.
inline constexpr TextAt kControlsTexts[] = {
    {"CONTROLS", 197, 162, 16},
    {"MENU NAVIGATIONS", 40, 188, 16},
    {"Use the cursor keys or mouse to move the menu cursor up and down", 40, 216, 10},
    {"Press the \"Enter\" key or any mouse button to enter menu options.", 40, 234, 10},
    {"Press the \"Left Arrow\", \"Right Arrow\" keys or any mouse button", 40, 252, 10},
    {"to change a menu option.", 40, 270, 10},
    {"Press \"Escape\" to back from the submenu to Main Menu.", 40, 288, 10},
    {"GAME NAVIGATIONS", 40, 318, 16},
    {"Use the keys \"W\",\"A\",\"S\" and \"D\" to move your hero.", 40, 346, 10},
    {"Use Mouse to move a sight.", 40, 364, 10},
    {"Use the keys \"[\" and \"]\" to make the sight slower or faster.", 40, 382, 10},
    {"Press Mouse Button to fire with your weapons.", 40, 400, 10},
    {"Use the keys \"P\" to pause or resume the game.", 40, 418, 10},
    {"Use \"Escape\" key to quit the game to Main Menu.", 40, 436, 10},
    {"Use \"Alt\"+\"Enter\" keys to change window/full screen modes.", 40, 454, 10},
};

inline constexpr TextAt kAboutHeading{"ABOUT", 220, 162, 16};
inline constexpr TextAt kAboutProduct{"Vexhollow v.2.0", 231, 290, 12};
// The rights line, the publisher line and the web-site address under the product line.
inline constexpr int kAboutX = 231, kAboutRightsY = 310, kAboutPublisherY = 330, kAboutWebY = 360;
inline constexpr int kAboutSize = 10;
inline constexpr const char* kAboutRights = "(c) 2026 Vexhollow";
inline constexpr const char* kAboutPublisher = "Published by Vexhollow";
inline constexpr Place kAboutLogo{"kiv_active", 100, 300, 15};

// --- Options screen -----------------------------------------------------------------------------
inline constexpr int kCountryX = 266, kCountryY = 340, kCountryW = 204, kCountryH = 33;
inline constexpr Place kCountryFrame{"Options_Country", kCountryX, kCountryY, 1};
inline constexpr Place kOptionsBack{"Options_Back_n", 187, kButtonY, 1};
inline constexpr TextAt kOptionsTitle{"OPTIONS", 195, 120, 20};
inline constexpr int kOptionsTextSize = 18;
inline constexpr int kCountryTextX = 269, kCountryTextY = 343;
inline constexpr TextAt kDisplayLabel{"DISPLAY: WINDOW \\ FULL SCREEN", 62, 255, 18};
inline constexpr TextAt kDisplayWindow{"WINDOW", 175, 255, 18};
inline constexpr TextAt kDisplayFull{"FULL SCREEN", 301, 255, 18};
inline constexpr TextAt kMusicLabel{"MUSIC: ON \\ OFF", 62, 285, 18};
inline constexpr TextAt kMusicOn{"ON", 151, 285, 18};
inline constexpr TextAt kMusicOff{"OFF", 208, 285, 18};
inline constexpr TextAt kSoundLabel{"SOUND: ON \\ OFF", 62, 315, 18};
inline constexpr TextAt kSoundOn{"ON", 162, 315, 18};
inline constexpr TextAt kSoundOff{"OFF", 219, 315, 18};
inline constexpr TextAt kCountryLabel{"YOUR COUNTRY:", 62, 345, 18};
// Regions answering to the mouse.
inline constexpr Rect kDisplayWindowHit{173, 258, 282, 278};
inline constexpr Rect kDisplayFullHit{301, 258, 465, 278};
inline constexpr Rect kMusicOnHit{150, 287, 188, 309};
inline constexpr Rect kMusicOffHit{206, 287, 256, 309};
inline constexpr Rect kSoundOnHit{160, 317, 200, 338};
inline constexpr Rect kSoundOffHit{216, 317, 270, 338};
inline constexpr Rect kCountryHit{268, 342, 467, 370};
// The cursor bar stands this far right of the country text's width, at this y.
inline constexpr int kCountryCursorDX = 272, kCountryCursorY = 360;
// Typing stops once the measured width + 15 would pass 180, or at 10 characters.
inline constexpr int kCountryWidthLimit = 180, kCountryWidthMargin = 15, kCountryMaxLength = 10;

// --- High-score screen --------------------------------------------------------------------------
inline constexpr int kTableX = 42, kTableHeadY = 168, kTableRowY = 198, kTableRowPitch = 30;
inline constexpr int kTableW = 430, kTableRowH = 28;
inline constexpr int kTableColumns[3] = {85, 160, 362};  // number, name, score (screen x)
inline constexpr int kTableTextSize = 19;
inline constexpr Place kTableHead{"HighScore_head", kTableX, kTableHeadY, 1};
inline constexpr const char* kTableRow = "HighScore_Table_row";  // layer 1
inline constexpr Place kHighScoreClear{"HighScore_Clear_n", 38, kButtonY, 2};
inline constexpr Place kHighScoreView{"HighScore_View_n", 336, kButtonY, 2};
inline constexpr Place kHighScoreBack{"HighScore_Back_n", 187, kButtonY, 2};
inline constexpr Place kHighScoreClearLit{"HighScore_Clear_d", 38, kButtonY, 3};
inline constexpr Place kHighScoreBackLit{"HighScore_Back_d", 187, kButtonY, 3};
inline constexpr Place kHighScoreViewLit{"HighScore_View_d", 336, kButtonY, 3};
inline constexpr TextAt kHighScoreTitle{"HIGH SCORE", 170, 120, 20};

// --- The yes/no prompts (exit and clear) --------------------------------------------------------
inline constexpr const char* kPromptBox = "Exit_Main";
inline constexpr int kPromptW = 460, kPromptH = 280;
// Centred as the prompt classes place it (on the box picture's own size).
inline constexpr int kPromptX = (800 - kPromptW) / 2 - 4, kPromptY = (600 - kPromptH) / 2 - 9;
inline constexpr int kExitWordX = 235, kExitWordY = 220, kExitWordW = 330, kExitWordH = 100;
inline constexpr int kClearWordX = 205, kClearWordY = 210, kClearWordW = 390, kClearWordH = 110;
inline constexpr const char* kExitWord = "Exit_Main_Word";
inline constexpr const char* kClearWord = "HighScore_Clear_Word";
inline constexpr int kExitBoxLayer = 901, kExitWordLayer = 902;
inline constexpr int kClearBoxLayer = 801, kClearWordLayer = 802;
// Yes and No: hit rectangles and the lit pictures drawn over them.
inline constexpr int kYesX0 = 240, kYesX1 = 386, kNoX0 = 414, kNoX1 = 560, kYesNoY0 = 340, kYesNoY1 = 396;
inline constexpr Rect kYesHit{kYesX0, kYesNoY0, kYesX1, kYesNoY1};
inline constexpr Rect kNoHit{kNoX0, kYesNoY0, kNoX1, kYesNoY1};
inline constexpr int kYesLitX = 236, kNoLitX = 411, kYesNoLitY = 336;
inline constexpr int kYesLitW = 155, kNoLitW = 153, kYesNoLitH = 65;
inline constexpr Place kYesLit{"Exit_Main_Yes_d", kYesLitX, kYesNoLitY, 902};
inline constexpr Place kNoLit{"Exit_Main_No_d", kNoLitX, kYesNoLitY, 902};

// --- Game-over screen ---------------------------------------------------------------------------
inline constexpr Place kGameOverPicture{"gameOver", 0, 0, -1};
inline constexpr int kGameOverMs = 5000;
inline constexpr const char* kNameBox = "Enter_Name";  // centred, layer 0
inline constexpr int kNameBoxW = 460, kNameBoxH = 320;
inline constexpr int kNameBoxX = (800 - kNameBoxW) / 2, kNameBoxY = (600 - kNameBoxH) / 2;
inline constexpr int kNameFieldX0 = 213, kNameFieldX1 = 587, kNameFieldY0 = 312, kNameFieldY1 = 339;
inline constexpr Rect kNameFieldHit{kNameFieldX0, kNameFieldY0, kNameFieldX1, kNameFieldY1};
inline constexpr int kSendX0 = 200, kSendX1 = 282, kSendY0 = 364, kSendY1 = 424;
inline constexpr Rect kSendHit{kSendX0, kSendY0, kSendX1, kSendY1};
inline constexpr int kSendMarkX = 201, kSendMarkY = 358, kSendMarkW = 80, kSendMarkH = 66;
inline constexpr Place kSendMark{"Enter_Name_Send", kSendMarkX, kSendMarkY, 1};
inline constexpr int kGameOverTextSize = 20;
inline constexpr int kGameOverCentreX = 400, kScoreTextY = 210, kNameTextY = 310;
// The cursor bar after the name: x 402 + half the name's width, y 330.
inline constexpr int kNameCursorDX = 402, kNameCursorY = 330;
inline constexpr int kNameMaxLength = 10;

// --- Text cursor bar ----------------------------------------------------------------------------
inline constexpr const char* kCursorBar = "palka";
inline constexpr int kCursorBarLayer = 800;

// ================================================================================================
// Play / HUD (added by the play screens below this line)
// ================================================================================================

// --- Picture archives ---------------------------------------------------------------------------
inline constexpr const char* kMenuArchive = "Data/GraphicsMenu.dxg";
inline constexpr const char* kGameArchive = "Data/GraphicsMain.dxg";

// --- Play: the hero, his weapons and the floors -------------------------------------------------
inline constexpr const char* kHeroPicture = "hero";  // drawn centred on (400, 300), layer 5
inline constexpr int kHeroLayer = 5;
inline constexpr const char* kSightPicture = "pricel";    // layer 500, centred on the mouse
inline constexpr const char* kSightLineDown = "Height";   // drawn at (MouseX, 0)
inline constexpr const char* kSightLineAcross = "Width";  // drawn at (0, MouseY)
inline constexpr int kSightLayer = 500;
inline constexpr int kBulletLayer = 2;
// The fight's flashes (world/feedback.h): drawn by no sprite, just under the sight's layer.
inline constexpr const char* kFlashMuzzle = "fxMuzzle";
inline constexpr const char* kFlashHit = "fxHit";
inline constexpr const char* kFlashDeath = "fxDeath";
inline constexpr int kFlashLayer = kSightLayer;
inline constexpr int kFloorLayer = -2, kOverlayLayer = -1;  // "background1_n", "background2_n"
// The litter on the floor: "decals2_n" (n as "background2_n") holds kDecalCount patterns of
// kDecalSize square. Each floor tile of kDecalTile gets up to four, one a quarter of the tile,
// chosen and placed by a hash of the tile's place in the world; drawn on the overlay's layer.
inline constexpr int kDecalSize = 128, kDecalCount = 16, kDecalTile = 256;

// --- Play: texts over the head-up display -------------------------------------------------------
inline constexpr uint32_t kDarkRed = 0x800000;
struct PlayText {
  int x, y;
  int size;        // points
  uint32_t color;  // 0xRRGGBB
  bool centred;    // centred on x (half the width rounded to even), else x is the left edge
};
// The numbers sit on the panel's plates (tools/art/game_hud.cpp draws a plate under each, sized
// for the largest value play reaches, none touching the window's edge); the health, armour and
// lives share one row under the boss bar's band.
inline constexpr PlayText kScoreText{330, 12, 12, kBlack, true};
inline constexpr PlayText kHealthText{75, 34, 12, kBlack, false};
inline constexpr PlayText kArmorText{137, 34, 12, kBlack, false};
inline constexpr PlayText kLivesText{210, 34, 12, kBlack, true};
inline constexpr PlayText kLevelText{485, 12, 12, kBlack, false};
inline constexpr PlayText kAmmoText{700, 31, 12, kBlack, false};  // "inf." or seconds left
inline constexpr PlayText kWrongText{745, 520, 16, kDarkRed, true};
inline constexpr PlayText kWayText{745, 538, 16, kDarkRed, true};
inline constexpr PlayText kPauseText{335, 270, 30, kBlack, false};
inline constexpr PlayText kBannerText{320, 250, 30, kBlack, false};  // "Level n"
// The banner and "PAUSE" keep their black and are ringed in this pale colour, so they read on
// every floor; the ring is this many pixels wide.
inline constexpr uint32_t kBannerOutline = 0xFFFAF0;
inline constexpr int kBannerOutlineWidth = 2;
// The sight speed, shown for a second after [ or ] ("SIGHT SPEED 5"), under the hero.
inline constexpr PlayText kSightSpeedText{400, 360, 16, kBannerOutline, true};
inline constexpr uint32_t kSightSpeedOutline = kBlack;

// --- Play: the head-up display's pictures ------------------------------------------------------
inline constexpr int kHudPanelLayer = 800, kHudOverPanelLayer = 801;
inline constexpr Place kHudPanel{"panel", 0, 0, kHudPanelLayer};
inline constexpr Place kHudFace{"face", 10, 10, kHudOverPanelLayer};  // patterns 0 well .. 2 hurt
inline constexpr Place kHudWeapon{"bGun", 748, 18, kHudOverPanelLayer};
inline constexpr const char* kHudWeaponPicture[3] = {"bGun", "bMashineGun", "bBazuka"};
inline constexpr Place kHudRadar{"radar", 690, 490, kHudPanelLayer};
inline constexpr const char* kRadarPixel = "radar_pixel";  // layer 801
// The radar dot: the portal's offset from the hero, scaled so the level's start shows it 35
// across and 31 down from the centre; outside the window below it is hidden and WRONG WAY shows.
inline constexpr double kRadarCentreX = 745, kRadarCentreY = 539.5;
inline constexpr double kRadarReachX = 35, kRadarReachY = 31;
inline constexpr Rect kRadarWindow{703, 503, 787, 576};
inline constexpr const char* kPortalFinder = "portalFinder";  // centred on (400, 300)
inline constexpr int kPortalFinderLayer = 700, kPortalFinderOpacity = 40;
// The boss's health bar: a sprite BossHealth wide and 10 high at (72, 19), over the panel. It
// is drawn scaled, "BossHelthLine" stretched to kBossBarDrawW at the starting health, inside
// "BossBarFrame" (its top-left corner kBossFrameInset up and left of the bar's), in the band
// above the health, armour and lives plates.
inline constexpr int kBossBarX = 72, kBossBarY = 19, kBossBarH = 10;
inline constexpr int kBossBarDrawW = 176;
inline constexpr const char* kBossBarFrame = "BossBarFrame";
inline constexpr int kBossFrameInset = 3;
inline constexpr int kBossFrameW = kBossBarDrawW + 2 * kBossFrameInset,
                     kBossFrameH = kBossBarH + 2 * kBossFrameInset;

// ================================================================================================
// What each archive must hold: every picture the game asks of it. An archive is checked against
// its list when it is loaded, so a picture missing from it is named at once, not when the screen
// that needs it is entered. A picture the game starts asking for belongs in its archive's list.
// ================================================================================================

inline constexpr const char* kMenuArchivePictures[] = {
    kSplashBackdrop,
    kSplashTitle.picture,
    kMenuBackdrop,
    kStripPicture[0],
    kStripPicture[1],
    kStripPicture[2],
    kStripPicture[3],
    kStripPicture[4],
    kStripPicture[5],
    kStripLit[0],
    kStripLit[1],
    kStripLit[2],
    kStripLit[3],
    kStripLit[4],
    kStripLit[5],
    kLogoPicture,
    kLogoLit,
    kPanel.picture,
    kHelpPrev.picture,
    kHelpBack.picture,
    kHelpNext.picture,
    kHelpPrevLit.picture,
    kBackLit.picture,
    kHelpNextLit.picture,
    kAboutLogo.picture,
    kCountryFrame.picture,
    kOptionsBack.picture,
    kTableHead.picture,
    kTableRow,
    kHighScoreClear.picture,
    kHighScoreView.picture,
    kHighScoreBack.picture,
    kHighScoreClearLit.picture,
    kHighScoreBackLit.picture,
    kHighScoreViewLit.picture,
    kPromptBox,
    kExitWord,
    kClearWord,
    kYesLit.picture,
    kNoLit.picture,
    kGameOverPicture.picture,
    kNameBox,
    kSendMark.picture,
    kCursorBar,
};

inline constexpr const char* kGameArchivePictures[] = {
    // The floors of the four and three level cycles.
    "background1_1",
    "background1_2",
    "background1_3",
    "background1_4",
    "background2_1",
    "background2_2",
    "background2_3",
    "decals2_1",
    "decals2_2",
    "decals2_3",
    kHeroPicture,
    kSightPicture,
    kSightLineDown,
    kSightLineAcross,
    "buletGun",
    "buletMashineGun",
    "buletBazuka",
    "pesik",
    "derevo",
    "kentavr",
    "spider",
    "dragon",
    "buletEnemyKentavr",
    "buletEnemyDragon",
    "boom",
    "blood2",
    "fireStart",
    "fireMove",
    "portal",
    "bMoney",
    "bGrenade",
    "bLive",
    "bHelth",
    "bArmor",
    "bMashineGun",
    "bBazuka",
    "boss",
    "BossHelthLine",
    kBossBarFrame,
    kHudPanel.picture,
    kHudFace.picture,
    kHudWeaponPicture[0],
    kHudWeaponPicture[1],
    kHudWeaponPicture[2],
    kHudRadar.picture,
    kRadarPixel,
    kPortalFinder,
    kFlashMuzzle,
    kFlashHit,
    kFlashDeath,
    // The exit prompt opens over play too.
    kPromptBox,
    kExitWord,
    kYesLit.picture,
    kNoLit.picture,
};

// The list of an archive by its path above; empty for any other.
constexpr std::span<const char* const> ArchivePictures(std::string_view archive) {
  if (archive == kMenuArchive) return kMenuArchivePictures;
  if (archive == kGameArchive) return kGameArchivePictures;
  return {};
}

}  // namespace vh::layout
