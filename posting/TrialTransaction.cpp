#include "posting/TrialTransaction.h"

#include "data/DatabaseError.h"

TrialTransaction::TrialTransaction(TSQLConnection& connection) : connection_(connection) {
    connection.Open();
    connection.StartTransaction();
}

TrialTransaction::~TrialTransaction() {
    if (!connection_.InTransaction())
        return; // the connection went, and the server rolled back with it
    try {
        connection_.Rollback();
    } catch (const EDatabaseError&) {
        // Never committed: the server discards it when the connection ends.
    }
}
