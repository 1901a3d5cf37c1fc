#pragma once
// A trial of the posting: everything done while it lives runs in one transaction
// of the connection, rolled back when it goes, on every path out. The database is
// left as it was, only its generators may have moved on; rows a cached dataset
// applied meanwhile stay pending in its change log.

#include "data/TSQLConnection.h"

class TrialTransaction {
public:
    // Connects when needed and starts the connection's transaction.
    explicit TrialTransaction(TSQLConnection& connection);
    ~TrialTransaction();
    TrialTransaction(const TrialTransaction&) = delete;
    TrialTransaction& operator=(const TrialTransaction&) = delete;

private:
    TSQLConnection& connection_;
};
