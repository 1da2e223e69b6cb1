// The HTTP client the game's online side talks to: one blocking request at a time. The real one is
// libcurl (net/curl_http.h); tests answer for the network with one of their own.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vh {

struct THttpReply {
  // True only for a complete reply with a 2xx status whose body fitted the size limit.
  bool Ok = false;
  long Status = 0;    // the HTTP status when one was read, else 0
  std::string Body;   // the body of a complete reply (of an HTTP error too: it may say why)
  std::string Error;  // why it failed, for stderr; empty when Ok
};

struct THttpOptions {
  // A server that does not accept within ConnectTimeoutMs, or a request that has not fully
  // ended within TotalTimeoutMs, fails: a silent server costs seconds, never the whole game.
  long ConnectTimeoutMs = 2000;
  long TotalTimeoutMs = 4000;
  // A longer reply fails as soon as it passes the limit (an endless reply ends there).
  std::size_t MaxReplyBytes = 64 * 1024;
  std::string UserAgent;
  // Further request headers, each "Name: value".
  std::vector<std::string> Headers;
  // Cookies a reply sets are sent back by later requests of the same client.
  bool Cookies = true;
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  // GET of an absolute http:// or https:// address. Never throws for network trouble: the
  // reply says what went wrong.
  virtual THttpReply Get(const std::string& url) = 0;
  // POST of `body` (sent as it is, with `contentType`), with the same options and limits.
  virtual THttpReply Post(const std::string& url, const std::string& contentType,
                          const std::string& body) = 0;
};

}  // namespace vh
