#pragma once

#include <string>
#include <string_view>

#include "platform/services.h"

namespace tarvo {

// The system log: the journal, with the application id as identifier and
// "swipe" as category (the TARVO_CATEGORY field), at info level; syslog
// where no journal runs. Any thread.
//
//   journalctl -t org.tarvo.Tarvo TARVO_CATEGORY=swipe
class JournalLog final : public Log {
  public:
    explicit JournalLog(std::string identifier);
    ~JournalLog() override;
    void info(std::string_view message) override;

  private:
    std::string identifier_;
    bool journal_ = false;
};

}  // namespace tarvo
