#pragma once

// Between the password cipher and the signature, and the module that holds OpenSSL for them, which the program opens
// on a thread of its own as it starts, so that loading OpenSSL and building its store of ciphers take nothing from the
// start-up. The module holds nothing of the program's own: what crosses is made of Qt's types, and failures come back
// as outcomes that the program tells in its own words.

#include <QByteArray>
#include <QString>

namespace os::crypto {

enum class Direction { Decipher = 0, Encipher = 1 };

/// A text sealed with AES-256-GCM: `data` is enciphered or deciphered in place, and `tag` is made or checked.
struct Sealed {
    QByteArray key;
    QByteArray nonce;
    QByteArray data;
    QByteArray tag;
};

enum class Outcome {
    Done,
    /// Deciphering: the tag does not match, so the key or the text is not the one that sealed it.
    Refused,
    /// OpenSSL could not do it.
    Failed
};

/// A CMS signature of `content` with `certificate` and `key`, PEM both; `der` receives the signed message.
struct Signing {
    QByteArray content;
    QByteArray certificate;
    QByteArray key;
    QByteArray der = {};
};

enum class SigningOutcome { Done, NoCertificate, NoKey, KeyMismatch, Failed };

/// AES-256-GCM, fetched once for the process; null when OpenSSL cannot fetch it.
using Fetch = void* (*)();
/// Gives back what Fetch gave.
using Release = void (*)(void* cipher);
/// With the fetched cipher, or with null for OpenSSL's own look-up at each call.
using Transform = Outcome (*)(const void* cipher, Direction direction, Sealed& sealed);
/// Fills `bytes` with random ones; false when OpenSSL cannot.
using Random = bool (*)(QByteArray& bytes);
using Sign = SigningOutcome (*)(Signing& signing);

inline constexpr auto kModule = "faena_crypto";
inline constexpr auto kFetch = "faenaCipherFetch";
inline constexpr auto kRelease = "faenaCipherRelease";
inline constexpr auto kTransform = "faenaCipherTransform";
inline constexpr auto kRandom = "faenaRandomBytes";
inline constexpr auto kSign = "faenaSignCms";

/// The module's functions, as the program opened them.
struct Module {
    Transform transform;
    Random random;
    Sign sign;
    /// AES-256-GCM as fetched when the module was opened; null when it could not be.
    const void* cipher;
};

/// Opens the module and fetches the cipher on a thread of its own. Called once, early, from the main thread; the
/// process waits for that thread at exit, however it ends.
void openEarly();

/// The module, once the thread of `openEarly` has ended, or opened here when it did not run or could not open it.
/// Throws Error when the module cannot be opened.
const Module& module();

} // namespace os::crypto
