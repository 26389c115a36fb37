// Web requests: GET, DELETE and POST (raw bodies or form fields) with headers, run by libcurl's multi interface and
// polled once per frame, so a request never blocks the frame. TLS peer and host verification are
// always on; an extra trusted CA file can be added (tests use a throwaway CA), never a switch off.
//
//   auto request = engine::WebRequest::Get(url);
//   co_await request->Send();
//   if (request->result() == engine::WebRequest::Result::Success) Use(request->text());
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Routine.h"

namespace engine {

class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError };

    static std::shared_ptr<WebRequest> Get(const std::string& url);
    static std::shared_ptr<WebRequest> Post(const std::string& url, std::string body, const std::string& contentType);
    // A POST of form fields, sent percent-encoded as application/x-www-form-urlencoded.
    static std::shared_ptr<WebRequest> PostForm(const std::string& url, const std::map<std::string, std::string>& fields);
    static std::shared_ptr<WebRequest> Delete(const std::string& url);
    // RFC 3986 percent-encoding: everything but letters, digits and "-._~" becomes %XX.
    static std::string Escape(const std::string& text);
    ~WebRequest();

    void SetRequestHeader(const std::string& name, const std::string& value);
    // Whole-request limit in seconds; 0 (the default) waits for ever.
    void SetTimeout(int seconds) { m_timeoutSeconds = seconds; }
    // Largest body accepted, in bytes; 0 (the default) sets no limit. A response that announces
    // or delivers more fails while it is still arriving, so it never sits in memory whole.
    void SetMaxBytes(std::int64_t bytes) { m_maxBytes = bytes; }
    // Starts the request (once) and returns a wait that ends when it is done.
    WaitAwaiter Send();
    // Starts the request (once); `onDone` runs on the main thread once it is done (at once when it
    // cannot leave the process), for callers that are not routines.
    void Send(std::function<void()> onDone);
    void Abort();

    const std::string& url() const { return m_url; }
    bool isDone() const { return m_done; }
    Result result() const { return m_result; }
    // The HTTP status, 0 when no response arrived.
    long responseCode() const { return m_responseCode; }
    // Empty on success; otherwise what went wrong, e.g. "HTTP/1.1 404 Not Found" or a transport error.
    const std::string& error() const { return m_error; }
    const std::string& text() const { return m_body; }
    // Header names compare without regard to case.
    std::optional<std::string> GetResponseHeader(const std::string& name) const;
    const std::map<std::string, std::string>& GetResponseHeaders() const { return m_responseHeaders; }

    // A PEM file of extra trusted certificates for every later request; empty clears it.
    static void SetExtraCaFile(const std::string& path);
    // Offline, every request fails at once as a connection error and none leaves the process.
    static void SetOffline(bool offline);
    // Run by the world once per frame.
    static void PollAll();
    static void AbortAll();
    static int activeCount();

private:
    WebRequest(std::string method, std::string url);
    void Start();
    void Finish(int curlCode);
    void NotifyDone();
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);

    std::string m_method, m_url, m_requestBody;
    std::map<std::string, std::string> m_requestHeaders;
    int m_timeoutSeconds = 0;
    std::int64_t m_maxBytes = 0;
    bool m_overLimit = false;
    bool m_started = false, m_done = false;
    Result m_result = Result::InProgress;
    long m_responseCode = 0;
    std::string m_error, m_body, m_statusLine;
    std::map<std::string, std::string> m_responseHeaders;  // names in lower case
    std::function<void()> m_onDone;
    void* m_easy = nullptr;
    void* m_headerList = nullptr;
};

}  // namespace engine
