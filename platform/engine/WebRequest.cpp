/*
 * Runs HTTP requests on one shared libcurl multi handle without blocking. Start configures an easy
 * handle and puts the request in the active list; PollAll moves all transfers forward, collects
 * the ended ones, lets Finish turn the curl code and HTTP status into a result, and then runs
 * their callbacks. OnBody and OnHeader fill the request while PollAll is inside libcurl. Headers,
 * timeout and size limit are read when the request starts, so they must be set before Send.
 */
#include "platform/engine/WebRequest.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "platform/engine/Log.h"

namespace engine {

namespace {

struct Multi {
    CURLM* handle = nullptr;
    // Owning references: libcurl holds raw pointers to the requests, so each must stay alive until
    // its transfer is removed, even if the caller drops it.
    std::vector<std::shared_ptr<WebRequest>> active;
    std::string extraCaFile;
    Multi() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        handle = curl_multi_init();
    }
};

Multi& M() {
    static Multi multi;
    return multi;
}

bool g_offline = false;

std::string Lower(std::string s) {
    // Taken as unsigned char because tolower is undefined for negative values.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string Trim(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    std::size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    return s.substr(i);
}

CURLcode AddExtraCa(CURL*, void* sslContext, void* path) {
    // The file is added to the store libcurl has already set up, so the usual roots stay valid
    // beside it. A file that does not load fails the connection.
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
    if (X509_STORE_load_file(store, static_cast<const char*>(path)) != 1) return CURLE_SSL_CACERT_BADFILE;
    return CURLE_OK;
}

}  // namespace

WebRequest::WebRequest(std::string method, std::string url) : m_method(std::move(method)), m_url(std::move(url)) {}

WebRequest::~WebRequest() {
    // The easy handle leaves the multi handle before it is cleaned up, and the header list is
    // freed last because libcurl does not copy it.
    if (m_easy) {
        curl_multi_remove_handle(M().handle, m_easy);
        curl_easy_cleanup(m_easy);
    }
    if (m_headerList) curl_slist_free_all(static_cast<curl_slist*>(m_headerList));
}

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url) {
    return std::shared_ptr<WebRequest>(new WebRequest("GET", url));
}

std::shared_ptr<WebRequest> WebRequest::Post(const std::string& url, std::string body, const std::string& contentType) {
    auto request = std::shared_ptr<WebRequest>(new WebRequest("POST", url));
    request->m_requestBody = std::move(body);
    if (!contentType.empty()) request->SetRequestHeader("Content-Type", contentType);
    return request;
}

std::shared_ptr<WebRequest> WebRequest::PostForm(const std::string& url,
                                                 const std::map<std::string, std::string>& fields) {
    std::string body;
    // Fields go out in name order: a = "1 2" and b = "x&y" give "a=1%202&b=x%26y". Escaping both
    // parts keeps a "&" or "=" inside a value from splitting it.
    for (const auto& [name, value] : fields) body += (body.empty() ? "" : "&") + Escape(name) + "=" + Escape(value);
    return Post(url, std::move(body), "application/x-www-form-urlencoded");
}

std::shared_ptr<WebRequest> WebRequest::Delete(const std::string& url) {
    return std::shared_ptr<WebRequest>(new WebRequest("DELETE", url));
}

std::string WebRequest::Escape(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : text) {
        // The unreserved characters, in ASCII whatever the locale.
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High four bits first, then the low four: a space is 0x20 and becomes "%20".
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) { m_requestHeaders[name] = value; }

WaitAwaiter WebRequest::Send() {
    if (!m_started) Start();
    // The wait holds its own reference, so the request outlives a caller that keeps only the wait.
    auto self = shared_from_this();
    return {[self] { return self->isDone(); }};
}

void WebRequest::Send(std::function<void()> onDone) {
    // Stored before Start, because an offline request is done as soon as Start returns. The check
    // below also serves a request that had already ended.
    m_onDone = std::move(onDone);
    if (!m_started) Start();
    if (m_done) NotifyDone();
}

void WebRequest::NotifyDone() {
    // The member is emptied before the call, so the callback runs once even if it comes back into
    // this request.
    if (auto done = std::exchange(m_onDone, nullptr)) done();
}

void WebRequest::Start() {
    m_started = true;
    if (g_offline) {
        // Nothing leaves the process; the caller sees the failure a missing network gives.
        m_done = true;
        m_result = Result::ConnectionError;
        m_error = "Could not resolve host: offline";
        return;
    }
    CURL* easy = curl_easy_init();
    m_easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, m_url.c_str());
    // PollAll gets the request back from the easy handle through this pointer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    // Keeps libcurl from using signals for its timeouts, which would disturb a program with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 32L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect never leaves TLS.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequest::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &WebRequest::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    if (m_timeoutSeconds > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(m_timeoutSeconds));
    // The announced length is checked here; a body without one is counted as it arrives (OnBody).
    if (m_maxBytes > 0) curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_maxBytes));
    if (!M().extraCaFile.empty()) {
        curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, &AddExtraCa);
        curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, M().extraCaFile.c_str());
    }
    if (m_method == "POST") {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // libcurl keeps this pointer and copies nothing, so m_requestBody must not change until
        // the transfer ends. The explicit size lets the body contain zero bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, m_requestBody.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_requestBody.size()));
    } else if (m_method == "DELETE") {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "DELETE");
    }
    curl_slist* headers = nullptr;
    for (const auto& [name, value] : m_requestHeaders)
        headers = curl_slist_append(headers, (name + ": " + value).c_str());
    // An empty value removes the header libcurl may add to larger posts, which would make it wait
    // for a "100 Continue" before sending the body.
    if (m_method == "POST") headers = curl_slist_append(headers, "Expect:");
    m_headerList = headers;
    if (headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    M().active.push_back(shared_from_this());
    curl_multi_add_handle(M().handle, easy);
}

std::size_t WebRequest::OnBody(char* data, std::size_t size, std::size_t count, void* self) {
    auto* r = static_cast<WebRequest*>(self);
    const std::size_t n = size * count;
    // With a limit of 100 and 90 bytes held, 10 more are accepted and 11 are refused. The flag
    // tells Finish that the resulting write error was really the size limit.
    if (r->m_maxBytes > 0 && static_cast<std::int64_t>(r->m_body.size() + n) > r->m_maxBytes) {
        r->m_overLimit = true;
        return 0;  // a short count ends the transfer
    }
    r->m_body.append(data, n);
    return n;
}

std::size_t WebRequest::OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
    auto* r = static_cast<WebRequest*>(self);
    const std::string line(data, size * count);
    // libcurl passes one header line per call. The blank line that ends the headers has no colon
    // and is skipped; a repeated name keeps its last value.
    if (line.rfind("HTTP/", 0) == 0) {
        // A new response (after a redirect) replaces the headers of the previous one.
        r->m_responseHeaders.clear();
        r->m_statusLine = Trim(line);
    } else if (const auto colon = line.find(':'); colon != std::string::npos) {
        r->m_responseHeaders[Lower(Trim(line.substr(0, colon)))] = Trim(line.substr(colon + 1));
    }
    return size * count;
}

std::optional<std::string> WebRequest::GetResponseHeader(const std::string& name) const {
    auto it = m_responseHeaders.find(Lower(name));
    if (it == m_responseHeaders.end()) return std::nullopt;
    return it->second;
}

void WebRequest::Finish(int code) {
    m_done = true;
    curl_easy_getinfo(static_cast<CURL*>(m_easy), CURLINFO_RESPONSE_CODE, &m_responseCode);
    // Tested first, since a body cut off by OnBody arrives here as a plain write error.
    if (m_overLimit || code == CURLE_FILESIZE_EXCEEDED) {
        m_result = Result::ConnectionError;
        m_error = "the response is larger than the limit of " + std::to_string(m_maxBytes) + " bytes";
        // Swapping with an empty string gives the memory back, which clear() need not do.
        std::string().swap(m_body);
    } else if (code != CURLE_OK) {
        m_result = Result::ConnectionError;
        m_error = curl_easy_strerror(static_cast<CURLcode>(code));
    } else if (m_responseCode < 200 || m_responseCode >= 300) {
        m_result = Result::ProtocolError;
        m_error = m_statusLine.empty() ? "HTTP/1.1 " + std::to_string(m_responseCode) : m_statusLine;
    } else {
        m_result = Result::Success;
    }
}

void WebRequest::Abort() {
    if (m_done) return;
    m_done = true;
    m_result = Result::ConnectionError;
    m_error = "Request aborted";
    if (m_easy) curl_multi_remove_handle(M().handle, m_easy);
    // The active list may hold the last reference; this one keeps the request alive through the
    // erase and the callback.
    auto self = shared_from_this();
    std::erase_if(M().active, [this](const std::shared_ptr<WebRequest>& r) { return r.get() == this; });
    NotifyDone();
}

void WebRequest::PollAll() {
    Multi& m = M();
    if (m.active.empty()) return;
    int running = 0;
    curl_multi_perform(m.handle, &running);
    // Callbacks run after the sweep: they may start new requests.
    std::vector<std::shared_ptr<WebRequest>> finished;
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(m.handle, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        WebRequest* r = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &r);
        // Read before the handle is removed, because libcurl drops the message with it.
        const int code = msg->data.result;
        curl_multi_remove_handle(m.handle, msg->easy_handle);
        if (r) {
            r->Finish(code);
            // Taken before the erase below, which could otherwise free the request before its
            // callback.
            const auto self = r->shared_from_this();
            std::erase_if(m.active, [r](const std::shared_ptr<WebRequest>& p) { return p.get() == r; });
            finished.push_back(self);
        }
    }
    for (const auto& r : finished) r->NotifyDone();
}

void WebRequest::AbortAll() {
    // Works on a copy, because each Abort erases from the active list and its callback may start
    // new requests; those are not aborted here.
    auto active = M().active;
    for (auto& r : active) r->Abort();
}

int WebRequest::activeCount() { return static_cast<int>(M().active.size()); }

void WebRequest::SetExtraCaFile(const std::string& path) { M().extraCaFile = path; }

void WebRequest::SetOffline(bool offline) { g_offline = offline; }

}  // namespace engine
