// The screenshot key's file: the picture on screen as a numbered PNG.
#pragma once

#include <string>

namespace vh {

class Display;

// The first of "vexhollow-0001.png", "vexhollow-0002.png" ... not yet in the folder is the
// name a screenshot gets; an existing file is never written over.
inline constexpr const char* ScreenshotPrefix = "vexhollow-";

// Writes the picture last presented on `display` into `folder` ("" is the working folder) and
// returns the file's path. Call between frames. Throws PlatformError naming the file (or the
// folder) and the reason when nothing could be written; no partial file is left behind.
std::string SaveScreenshot(Display& display, const std::string& folder);

}  // namespace vh
