#pragma once

#include <string>

// What the monkey checks, after each batch of events and at the end of its run; the kill test
// checks the store with the same eyes.
namespace game::MonkeyChecks {

// What is wrong with the live game now, or empty: the scene is not one of the four, or a
// transform (or an interface rect) holds a value that is not finite.
std::string Trouble();
// Opens the save store read-only: it must open, pass SQLite's check, and every stored JSON value
// must parse. Prints what is wrong; true when nothing is.
bool StoreReadsBack(const std::string& databasePath);

}  // namespace game::MonkeyChecks
