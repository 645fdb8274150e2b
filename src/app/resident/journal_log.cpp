#include "app/resident/journal_log.h"

#include <syslog.h>
#include <systemd/sd-journal.h>
#include <unistd.h>

#include <string>

namespace tarvo {

JournalLog::JournalLog(std::string identifier) : identifier_(std::move(identifier)) {
    // The journal's socket exists wherever journald runs.
    journal_ = ::access("/run/systemd/journal/socket", W_OK) == 0;
    if (!journal_) openlog(identifier_.c_str(), LOG_PID, LOG_USER);
}

JournalLog::~JournalLog() {
    if (!journal_) closelog();
}

void JournalLog::info(std::string_view message) {
    const std::string text(message);
    if (journal_) {
        sd_journal_send("MESSAGE=%s", text.c_str(), "PRIORITY=%d", LOG_INFO, "SYSLOG_IDENTIFIER=%s",
                        identifier_.c_str(), "TARVO_CATEGORY=swipe", nullptr);
    } else {
        syslog(LOG_INFO, "[swipe] %s", text.c_str());
    }
}

}  // namespace tarvo
