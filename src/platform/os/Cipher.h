#pragma once

// The reversible cipher of stored passwords (AES-256-GCM).
//
// Its key is "Clave" in section "Cifrado" of the suite's INI store. It is made only for a new plant, or by the
// first Cifrar in a folder that has no store at all: a key that is missing from a store, or cannot be read, is
// never replaced, since every password enciphered with it would be lost. Workstations that share a database need
// the same key.

#include <QString>

#include <optional>

namespace Utilidades {

/// Loads OpenSSL and makes its cipher ready on a thread of its own, so that the first Cifrar or Descifrar finds it
/// done. Called once, early, from the main thread; the process waits for that thread at exit, however it ends.
void prepareCipher();

/// Letters, digits, "-" and "_" only: 38 characters and 4 more for every 3 bytes of the text.
/// The result differs at each call. Throws Error, having written nothing, when the store has no usable key.
QString Cifrar(const QString& texto);

/// The text that Cifrar was given; nothing when `cifrado` was altered, or made with another key or
/// by another program. Blanks around it are ignored.
std::optional<QString> Descifrar(const QString& cifrado);

/// Whether the store holds a whole key: without it no stored password can be read.
bool keyIsReadable();

/// Whether `cifrado` has the form of Cifrar's texts but the store's key does not open it: it was enciphered with
/// another key, most often that of another workstation.
bool sealedWithAnotherKey(const QString& cifrado);

/// Whether `cifrado` has the form of Cifrar's texts, whatever key made it.
bool looksEnciphered(const QString& cifrado);

/// What Cifrar says when the store has no usable key.
QString missingKeyMessage();

/// The store's key, made when it has none: for a new plant. Throws Error when the store holds a key that cannot be
/// read, or cannot be written.
void ensureKey();

/// The store's key as text, to give another workstation. Throws Error when it is missing or cannot be read.
QString exportedKey();

/// Stores `key`, taken from another workstation. A different key that is already stored is replaced only when
/// `replace`; otherwise Error is thrown and nothing is written.
void importKey(const QString& key, bool replace);

} // namespace Utilidades
