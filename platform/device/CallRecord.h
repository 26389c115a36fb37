// What a stand-in was told, for checks after a run: one line per call,
// {"frame":n,"call":"name","args":[...]}, in the data folder's device/NAME.jsonl.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace device {

class CallRecord {
public:
    // Appends one line to device/`standIn`.jsonl; a failure to write is logged once per stand-in
    // and never stops the caller.
    static void Append(const std::string& standIn, const std::string& call, nlohmann::ordered_json args);
};

}  // namespace device
