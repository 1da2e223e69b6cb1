// The libcurl HttpClient: one easy handle per client, so the connection and the cookies of the
// version check carry over to the submission that follows it. libcurl (and the many libraries
// it brings) is loaded by the first client made, not at the program's start: most sessions
// never go online.
#pragma once

#include <memory>

#include "net/http.h"

namespace vh {

// The libcurl the game loads, by its soname.
inline constexpr const char* CurlLibraryName = "libcurl.so.4";

// Never fails: without libcurl every Get says so in its reply (Status 0, as for no answer).
std::unique_ptr<HttpClient> MakeCurlHttpClient(const THttpOptions& options);

}  // namespace vh
