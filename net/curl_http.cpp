#include "net/curl_http.h"

// The functions are called through pointers, so the macros that check setopt's argument types
// must not rename them.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <mutex>

#include "platform/shared_library.h"

namespace vh {

namespace {

// The part of libcurl's interface the client uses, looked up once in the loaded library.
struct TCurlApi {
  std::unique_ptr<TSharedLibrary> library;
  std::string error;  // why it could not be loaded; empty when it was
  CURLcode (*global_init)(long) = nullptr;
  CURL* (*easy_init)() = nullptr;
  void (*easy_cleanup)(CURL*) = nullptr;
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
  CURLcode (*easy_perform)(CURL*) = nullptr;
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
  const char* (*easy_strerror)(CURLcode) = nullptr;
  curl_slist* (*slist_append)(curl_slist*, const char*) = nullptr;
  void (*slist_free_all)(curl_slist*) = nullptr;

  template <typename F>
  bool Find(F& function, const char* name) {
    function = reinterpret_cast<F>(library->Symbol(name, &error));
    return function != nullptr;
  }
  bool Load() {
    library = TSharedLibrary::Open(CurlLibraryName, &error);
    return library && Find(global_init, "curl_global_init") && Find(easy_init, "curl_easy_init") &&
           Find(easy_cleanup, "curl_easy_cleanup") && Find(easy_setopt, "curl_easy_setopt") &&
           Find(easy_perform, "curl_easy_perform") && Find(easy_getinfo, "curl_easy_getinfo") &&
           Find(easy_strerror, "curl_easy_strerror") && Find(slist_append, "curl_slist_append") &&
           Find(slist_free_all, "curl_slist_free_all");
  }
};

// Loaded and initialised once, by the first client, and kept to the process's end (libcurl
// must not be unloaded while its global state lives). Null when it could not be loaded.
const TCurlApi* Curl(std::string* error) {
  static TCurlApi api;
  static bool loaded = false;
  static std::once_flag once;
  // curl_global_init is not thread-safe; it runs once, before the first handle.
  std::call_once(once, [] {
    loaded = api.Load();
    if (loaded) {
      api.global_init(CURL_GLOBAL_DEFAULT);
    } else {
      api.error = "cannot load " + std::string(CurlLibraryName) + ": " + api.error;
    }
  });
  if (!loaded) *error = api.error;
  return loaded ? &api : nullptr;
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
    api_ = Curl(&loadError_);
    if (!api_) return;
    curl_ = api_->easy_init();
    for (const auto& header : options_.Headers) headers_ = api_->slist_append(headers_, header.c_str());
    if (!curl_) return;
    // The options every request shares, set once: the handle keeps them, its connection and
    // its cookies from one request to the next.
    api_->easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
    api_->easy_setopt(curl_, CURLOPT_PROTOCOLS_STR, "http,https");
    api_->easy_setopt(curl_, CURLOPT_FOLLOWLOCATION, 0L);
    api_->easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT_MS, options_.ConnectTimeoutMs);
    api_->easy_setopt(curl_, CURLOPT_TIMEOUT_MS, options_.TotalTimeoutMs);
    api_->easy_setopt(curl_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.MaxReplyBytes));
    api_->easy_setopt(curl_, CURLOPT_WRITEFUNCTION, Write);
    if (!options_.UserAgent.empty()) api_->easy_setopt(curl_, CURLOPT_USERAGENT, options_.UserAgent.c_str());
    // An empty file name switches the cookie engine on without reading any file.
    if (options_.Cookies) api_->easy_setopt(curl_, CURLOPT_COOKIEFILE, "");
  }
  ~CurlHttpClient() override {
    if (!api_) return;
    api_->slist_free_all(headers_);
    if (curl_) api_->easy_cleanup(curl_);
  }
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  THttpReply Get(const std::string& url) override {
    if (api_ && curl_) api_->easy_setopt(curl_, CURLOPT_HTTPGET, 1L);
    return Perform(url, headers_);
  }

  THttpReply Post(const std::string& url, const std::string& contentType, const std::string& body) override {
    if (!api_ || !curl_) return Perform(url, nullptr);
    // The client's own headers, with the body's type in place of theirs.
    curl_slist* headers = nullptr;
    for (const auto& header : options_.Headers)
      if (!header.starts_with("Content-Type:")) headers = api_->slist_append(headers, header.c_str());
    headers = api_->slist_append(headers, ("Content-Type: " + contentType).c_str());
    // No "Expect: 100-continue": its wait would eat into the timeouts for nothing.
    headers = api_->slist_append(headers, "Expect:");
    api_->easy_setopt(curl_, CURLOPT_POST, 1L);
    api_->easy_setopt(curl_, CURLOPT_POSTFIELDS, body.data());
    api_->easy_setopt(curl_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    THttpReply reply = Perform(url, headers);
    // The body is the caller's: nothing may point at it afterwards.
    api_->easy_setopt(curl_, CURLOPT_POSTFIELDS, nullptr);
    api_->easy_setopt(curl_, CURLOPT_HTTPGET, 1L);
    api_->easy_setopt(curl_, CURLOPT_HTTPHEADER, headers_);
    api_->slist_free_all(headers);
    return reply;
  }

 private:
  THttpReply Perform(const std::string& url, curl_slist* headers) {
    THttpReply reply;
    if (!api_) {
      reply.Error = loadError_;
      return reply;
    }
    if (!curl_) {
      reply.Error = "libcurl could not make a handle";
      return reply;
    }
    std::string body;
    TSink sink{&body, options_.MaxReplyBytes};
    char errorText[CURL_ERROR_SIZE] = {};
    api_->easy_setopt(curl_, CURLOPT_URL, url.c_str());
    api_->easy_setopt(curl_, CURLOPT_HTTPHEADER, headers);
    api_->easy_setopt(curl_, CURLOPT_ERRORBUFFER, errorText);
    api_->easy_setopt(curl_, CURLOPT_WRITEDATA, &sink);

    const CURLcode code = api_->easy_perform(curl_);
    api_->easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &reply.Status);
    // The buffer and the sink are this call's; nothing may point at them afterwards.
    api_->easy_setopt(curl_, CURLOPT_ERRORBUFFER, nullptr);
    api_->easy_setopt(curl_, CURLOPT_WRITEDATA, nullptr);
    if (code != CURLE_OK) {
      if (sink.overflow || code == CURLE_FILESIZE_EXCEEDED) {
        reply.Error = "the reply is longer than " + std::to_string(options_.MaxReplyBytes) + " bytes";
      } else {
        reply.Error = errorText[0] ? errorText : api_->easy_strerror(code);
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

  THttpOptions options_;
  const TCurlApi* api_ = nullptr;
  std::string loadError_;
  CURL* curl_ = nullptr;
  curl_slist* headers_ = nullptr;
};

}  // namespace

std::unique_ptr<HttpClient> MakeCurlHttpClient(const THttpOptions& options) {
  return std::make_unique<CurlHttpClient>(options);
}

}  // namespace vh
