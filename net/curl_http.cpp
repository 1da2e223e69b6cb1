#include "net/curl_http.h"

#include <curl/curl.h>

#include <mutex>

namespace vh {

namespace {

void GlobalInit() {
  // curl_global_init is not thread-safe; do it once, before the first handle.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct TSink {
  std::string* body;
  std::size_t limit;
  bool overflow = false;
};

std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
  auto* sink = static_cast<TSink*>(user);
  const std::size_t bytes = size * count;
  if (sink->body->size() + bytes > sink->limit) {
    sink->overflow = true;
    return 0;  // ends the transfer with CURLE_WRITE_ERROR
  }
  sink->body->append(data, bytes);
  return bytes;
}

class CurlHttpClient final : public HttpClient {
 public:
  explicit CurlHttpClient(const THttpOptions& options) : options_(options) {
    GlobalInit();
    curl_ = curl_easy_init();
    for (const auto& header : options_.Headers) headers_ = curl_slist_append(headers_, header.c_str());
    if (!curl_) return;
    // The options every request shares, set once: the handle keeps them, its connection and
    // its cookies from one request to the next.
    curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl_, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT_MS, options_.ConnectTimeoutMs);
    curl_easy_setopt(curl_, CURLOPT_TIMEOUT_MS, options_.TotalTimeoutMs);
    curl_easy_setopt(curl_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.MaxReplyBytes));
    curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, Write);
    if (!options_.UserAgent.empty()) curl_easy_setopt(curl_, CURLOPT_USERAGENT, options_.UserAgent.c_str());
    if (headers_) curl_easy_setopt(curl_, CURLOPT_HTTPHEADER, headers_);
    // An empty file name switches the cookie engine on without reading any file.
    if (options_.Cookies) curl_easy_setopt(curl_, CURLOPT_COOKIEFILE, "");
  }
  ~CurlHttpClient() override {
    curl_slist_free_all(headers_);
    if (curl_) curl_easy_cleanup(curl_);
  }
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  THttpReply Get(const std::string& url) override {
    THttpReply reply;
    if (!curl_) {
      reply.Error = "libcurl could not make a handle";
      return reply;
    }
    std::string body;
    TSink sink{&body, options_.MaxReplyBytes};
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl_, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl_, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl_, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &sink);

    const CURLcode code = curl_easy_perform(curl_);
    curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &reply.Status);
    // The buffer and the sink are this call's; nothing may point at them afterwards.
    curl_easy_setopt(curl_, CURLOPT_ERRORBUFFER, nullptr);
    curl_easy_setopt(curl_, CURLOPT_WRITEDATA, nullptr);
    if (code != CURLE_OK) {
      if (sink.overflow || code == CURLE_FILESIZE_EXCEEDED) {
        reply.Error = "the reply is longer than " + std::to_string(options_.MaxReplyBytes) + " bytes";
      } else {
        reply.Error = errorText[0] ? errorText : curl_easy_strerror(code);
      }
      return reply;
    }
    reply.Body = std::move(body);
    if (reply.Status < 200 || reply.Status > 299) {
      reply.Error = "HTTP status " + std::to_string(reply.Status);
      return reply;
    }
    reply.Ok = true;
    return reply;
  }

 private:
  THttpOptions options_;
  CURL* curl_ = nullptr;
  curl_slist* headers_ = nullptr;
};

}  // namespace

std::unique_ptr<HttpClient> MakeCurlHttpClient(const THttpOptions& options) {
  return std::make_unique<CurlHttpClient>(options);
}

}  // namespace vh
