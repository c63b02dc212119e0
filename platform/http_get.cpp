// The HTTP GET over libcurl's easy interface.
#include "platform/http_get.h"

#include <curl/curl.h>

#include <mutex>

namespace plat {
namespace {

std::once_flag g_curlInit;

// Where WriteBody puts the reply: the caller's body string, the cap taken from maxBodyBytes, and a
// flag set when a chunk would pass the cap.
struct Sink {
  std::string* body;
  size_t cap;
  bool overflow;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  Sink& sink = *static_cast<Sink*>(user);
  const size_t bytes = size * count;
  // Comparing against cap minus size cannot overflow, and body never grows past cap, so the
  // subtraction never wraps. With a 65536 cap and 65000 bytes held, a 1000-byte chunk is refused
  // because 1000 > 536.
  if (bytes > sink.cap - sink.body->size()) {
    // Returning less than was handed in makes curl abandon the transfer.
    sink.overflow = true;
    return 0;
  }
  sink.body->append(data, bytes);
  return bytes;
}

// Non-zero ends the transfer (CURLE_ABORTED_BY_CALLBACK).
int CheckCancel(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* cancel = static_cast<const std::atomic<bool>*>(user);
  return cancel->load() ? 1 : 0;
}

}  // namespace

HttpGetResult HttpGet(const char* url, const HttpGetOptions& options, std::string& body) {
  body.clear();
  if (!url || !*url) return HttpGetResult::Failed;
  // curl_global_init runs once in the process, before the first easy handle, even if several
  // threads call HttpGet at the same time.
  std::call_once(g_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  CURL* curl = curl_easy_init();
  if (!curl) return HttpGetResult::Failed;

  Sink sink{&body, options.maxBodyBytes, false};
  curl_easy_setopt(curl, CURLOPT_URL, url);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // With redirects off, a 3xx reply completes as CURLE_OK with its 3xx status, and the mapping
  // below turns that into BadStatus.
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  // Signals would interrupt the game's own handlers; the time-outs still hold.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, options.transferTimeoutMs);
  // A server that announces a size over the cap is refused before the body arrives; WriteBody's
  // check catches bodies whose size is not announced.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
  curl_easy_setopt(curl, CURLOPT_USERAGENT, options.userAgent);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  if (options.cancel) {
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &CheckCancel);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(options.cancel));
    // curl calls the progress callback only when NOPROGRESS is off, so without this line the
    // cancel flag would never be read.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  }

  const CURLcode code = curl_easy_perform(curl);
  long status = 0;
  // Read before cleanup frees the handle; it stays 0 when no response arrived.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);

  HttpGetResult result = HttpGetResult::Ok;
  // The order of the tests decides when several apply: an overflow makes curl report a write
  // error, which must count as TooLarge rather than Failed, and a cancel ends as
  // CURLE_ABORTED_BY_CALLBACK and so as Failed.
  if (sink.overflow || code == CURLE_FILESIZE_EXCEEDED)
    result = HttpGetResult::TooLarge;
  else if (code == CURLE_OPERATION_TIMEDOUT)
    result = HttpGetResult::TimedOut;
  else if (code != CURLE_OK)
    result = HttpGetResult::Failed;
  else if (status < 200 || status > 299)
    result = HttpGetResult::BadStatus;
  // A partial body, or the body of an error reply, is dropped.
  if (result != HttpGetResult::Ok) body.clear();
  return result;
}

}  // namespace plat
