/*
 * Drives the connection's explicit transaction over the Firebird attachment: each operation first
 * requires an attachment, and each failed client call is raised by check with the operation's
 * name. An explicit transaction is either started anew with the connection's parameters or resumed
 * from the context a commit-retaining kept; ending one first takes it out of the state through
 * takeExplicit, and a commit then runs the callbacks queued in afterCommit.
 */
#include "data/detail/ConnectionState.h"

#include "data/DatabaseError.h"
#include "data/detail/Messages.h"

#include <algorithm>
#include <utility>

namespace detail {

void ConnectionState::requireConnected() const {
    if (!connected())
        throw EDatabaseError(msg::closedConnection());
}

Transaction ConnectionState::startTransaction() {
    requireConnected();
    Status status(*lib);
    Firebird::ITransaction* tra =
        attachment->startTransaction(status.get(), unsigned(tpb.size()), tpb.data());
    check(status, "Attachment::StartTransaction");
    return Transaction(*lib, tra);
}

void ConnectionState::startExplicit() {
    requireConnected();
    if (transaction)
        raiseConnectionError(lastError, statusCode(ClientStatus::TransactionActive), QString(),
                             "Connection::StartTransaction");
    // A context kept by the last commit-retaining is reused before a new transaction is started.
    transaction = retained ? std::move(retained) : startTransaction();
}

Transaction ConnectionState::takeExplicit(const char* operation) {
    requireConnected();
    if (!transaction)
        raiseConnectionError(lastError, statusCode(ClientStatus::InvalidTransaction), QString(), operation);
    return std::move(transaction);
}

void ConnectionState::commitExplicit() {
    Transaction tra = takeExplicit("Connection::Commit");
    // A commit that fails has rolled back: nothing waiting for it may happen.
    std::vector<std::function<void()>> waiting = std::exchange(afterCommit, {});
    if (!commitRetain) {
        tra.commit(lastError);
    } else {
        // The work is committed and the context kept for the next transaction.
        tra.commitRetaining(lastError);
        retained = std::move(tra);
    }
    // Run only once the commit has returned, in the order they were queued.
    for (const auto& committed : waiting)
        committed();
}

void ConnectionState::rollbackExplicit() {
    Transaction tra = takeExplicit("Connection::Rollback");
    // A rollback discards everything waiting for a commit.
    afterCommit.clear();
    tra.rollback(lastError);
}

void ConnectionState::executeInTransaction(const QByteArray& sql, const char* operation) {
    requireConnected();
    Status status(*lib);
    // Runs in the explicit transaction, in the connection's dialect, with no input or output
    // metadata.
    attachment->execute(status.get(), transaction.get(), unsigned(sql.size()), sql.constData(), dialect, nullptr,
                        nullptr, nullptr, nullptr);
    check(status, operation);
}

void ConnectionState::forget(OpenHandle* handle) {
    // Removes every occurrence of the handle; a handle not in the list changes nothing.
    handles.erase(std::remove(handles.begin(), handles.end(), handle), handles.end());
}

} // namespace detail
