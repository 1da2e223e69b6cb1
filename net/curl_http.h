// The libcurl HttpClient: one easy handle per client, so the connection and the cookies of the
// version check carry over to the submission that follows it.
#pragma once

#include <memory>

#include "net/http.h"

namespace vh {

std::unique_ptr<HttpClient> MakeCurlHttpClient(const THttpOptions& options);

}  // namespace vh
