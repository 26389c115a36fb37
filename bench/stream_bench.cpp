// The encrypted stream format on 1 MiB: our streams (and the in-memory form) beside the raw EVP
// calls that do the same work (vector from the secure source, AES-256-CBC with padding).
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstdint>
#include <ostream>
#include <streambuf>
#include <vector>

#include "framework/Crypto/StreamEncryption.h"

namespace {

using Kelvane::Crypto::StreamEncryption;
using Bytes = std::vector<std::uint8_t>;

// Each SetBytesProcessed call counts this plaintext size, never the vector or padding, so the six
// rates compare directly.
constexpr std::size_t kSize = 1 << 20;

// Built once, on the first call, and the same in each run. The 32 bytes are the key length AES-256
// needs; the cast wraps the pattern, so i = 7 gives 260 and is stored as 4.
const Bytes& Key() {
    static const Bytes key = [] {
        Bytes k(32);
        for (std::size_t i = 0; i < k.size(); ++i) k[i] = static_cast<std::uint8_t>(i * 37 + 1);
        return k;
    }();
    return key;
}

// The pattern wraps at 256 in the same way: index 2 gives 262, stored as 6.
const Bytes& Plain() {
    static const Bytes plain = [] {
        Bytes p(kSize);
        for (std::size_t i = 0; i < p.size(); ++i) p[i] = static_cast<std::uint8_t>(i * 131);
        return p;
    }();
    return plain;
}

// A sink and a source over memory that is kept between iterations, so the streams are measured,
// not the allocator.
class MemorySink : public std::streambuf {
public:
    explicit MemorySink(Bytes& out) : m_out(out) {}
    // Clearing a vector keeps its capacity, so the next iteration appends into the same memory.
    void Rewind() { m_out.clear(); }

protected:
    // Returning n tells the ostream that the whole block was taken; a smaller count would set its
    // bad bit.
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        m_out.insert(m_out.end(), s, s + n);
        return n;
    }
    // No put area is ever set, so single characters arrive here one at a time. An eof argument
    // stores nothing, and not_eof turns it into a value that still means success.
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof())) m_out.push_back(static_cast<std::uint8_t>(c));
        return traits_type::not_eof(c);
    }

private:
    Bytes& m_out;
};

class MemorySource : public std::streambuf {
public:
    explicit MemorySource(const Bytes& in) : m_in(in) { Rewind(); }
    // The get area spans the whole vector and underflow is not overridden, so reading past the
    // last byte reports end of file. The cast is there because setg takes char*; the bytes are
    // only read.
    void Rewind() {
        char* begin = const_cast<char*>(reinterpret_cast<const char*>(m_in.data()));
        setg(begin, begin, begin + m_in.size());
    }

private:
    const Bytes& m_in;
};

void BM_StreamEncrypt(benchmark::State& state) {
    Bytes out;
    // Room for the 16-byte vector and up to 16 bytes of padding: 1048576 plaintext bytes become
    // 1048608, so appending needs no reallocation.
    out.reserve(kSize + 64);
    MemorySink sink(out);
    std::ostream os(&sink);
    for (auto _ : state) {
        sink.Rewind();
        auto stream = StreamEncryption::CreateEncryptionStream(Key(), os);
        stream->write(reinterpret_cast<const char*>(Plain().data()), static_cast<std::streamsize>(kSize));
        stream->Close();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

void BM_StreamDecrypt(benchmark::State& state) {
    const Bytes file = StreamEncryption::Encrypt(Key(), Plain());
    MemorySource source(file);
    std::istream is(&source);
    // The read asks for 16 bytes more than the plaintext has, so it runs into the end of the
    // stream and the final block is part of the timing.
    Bytes plain(kSize + 16);
    for (auto _ : state) {
        source.Rewind();
        // Reaching the end of the source can leave eof or fail bits on the istream, and with those
        // set the next iteration's reads would fail at once.
        is.clear();
        auto stream = StreamEncryption::CreateDecryptionStream(Key(), is);
        stream->read(reinterpret_cast<char*>(plain.data()), static_cast<std::streamsize>(plain.size()));
        benchmark::DoNotOptimize(stream->gcount());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

void BM_InMemoryEncrypt(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(StreamEncryption::Encrypt(Key(), Plain()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

void BM_InMemoryDecrypt(benchmark::State& state) {
    const Bytes file = StreamEncryption::Encrypt(Key(), Plain());
    for (auto _ : state) benchmark::DoNotOptimize(StreamEncryption::Decrypt(Key(), file));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

// The same work straight on EVP, into a buffer kept between iterations.
void RawEvp(benchmark::State& state, int encrypt) {
    const Bytes input = encrypt ? Plain() : StreamEncryption::Encrypt(Key(), Plain());
    Bytes out(kSize + 64);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    for (auto _ : state) {
        std::uint8_t iv[16];
        const std::uint8_t* data = input.data();
        std::size_t size = input.size();
        if (encrypt) {
            RAND_bytes(iv, sizeof iv);
        } else {
            // The encrypted form starts with its vector: copy those 16 bytes out and step past
            // them, which leaves 1048592 of 1048608 bytes to decrypt.
            std::copy(data, data + 16, iv);
            data += 16;
            size -= 16;
        }
        int n = 0, last = 0;
        // Initialising again with cipher, key and vector drops the chaining state of the iteration
        // before.
        EVP_CipherInit_ex(ctx, EVP_aes_256_cbc(), nullptr, Key().data(), iv, encrypt);
        EVP_CipherUpdate(ctx, out.data(), &n, data, static_cast<int>(size));
        // The last block goes right behind the n bytes already written. When encrypting, n is
        // 1048576 and this adds a full 16-byte padding block; when decrypting, that block is
        // checked and removed, so last is 0.
        EVP_CipherFinal_ex(ctx, out.data() + n, &last);
        benchmark::DoNotOptimize(out.data());
    }
    EVP_CIPHER_CTX_free(ctx);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

void BM_RawEvpEncrypt(benchmark::State& state) { RawEvp(state, 1); }
void BM_RawEvpDecrypt(benchmark::State& state) { RawEvp(state, 0); }

// Results are listed in registration order, which puts the three ways to encrypt next to each
// other, then the three ways to decrypt.
BENCHMARK(BM_StreamEncrypt);
BENCHMARK(BM_InMemoryEncrypt);
BENCHMARK(BM_RawEvpEncrypt);
BENCHMARK(BM_StreamDecrypt);
BENCHMARK(BM_InMemoryDecrypt);
BENCHMARK(BM_RawEvpDecrypt);

}  // namespace

BENCHMARK_MAIN();
