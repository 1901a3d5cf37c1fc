#include "data/detail/ScopedTransaction.h"

#include "data/DatabaseError.h"

namespace detail {

ScopedTransaction::ScopedTransaction(ConnectionState& st, Reach reach) : st_(st), reach_(reach) {
    st.requireConnected();
    if (st.transaction) {
        if (reach == Reach::Connection) {
            savepoint_ = "SCOPED_WORK_" + QByteArray::number(++st.savepoints);
            st.executeInTransaction("SAVEPOINT " + savepoint_, "Transaction::Savepoint");
        }
        return;
    }
    owned_ = true;
    if (reach == Reach::Private) {
        own_ = st.startTransaction();
    } else {
        st.startExplicit();
        started_ = st.transaction.get();
    }
}

ScopedTransaction::~ScopedTransaction() {
    if (reach_ == Reach::Connection && open()) {
        st_.afterCommit.clear();
        st_.transaction.reset(); // rolled back quietly: a destructor cannot report
    } else if (!savepoint_.isEmpty() && st_.transaction) {
        // A joined scope whose work was not kept: undone, and its savepoint let go.
        try {
            st_.executeInTransaction("ROLLBACK TO SAVEPOINT " + savepoint_, "Transaction::RollbackToSavepoint");
            st_.executeInTransaction("RELEASE SAVEPOINT " + savepoint_ + " ONLY", "Transaction::ReleaseSavepoint");
        } catch (const EDatabaseError&) {
            // The server undoes it with the transaction at the latest.
        }
    }
}

Firebird::ITransaction* ScopedTransaction::get() const {
    return reach_ == Reach::Private && owned_ ? own_.get() : st_.transaction.get();
}

bool ScopedTransaction::open() const {
    if (!owned_)
        return false;
    if (reach_ == Reach::Private)
        return bool(own_);
    return started_ && st_.transaction.get() == started_;
}

void ScopedTransaction::commit() {
    if (!savepoint_.isEmpty()) {
        const QByteArray name = std::exchange(savepoint_, {});
        st_.executeInTransaction("RELEASE SAVEPOINT " + name + " ONLY", "Transaction::ReleaseSavepoint");
        return;
    }
    if (!open())
        return;
    if (reach_ == Reach::Private)
        own_.commit(st_.lastError);
    else
        st_.commitExplicit();
}

void ScopedTransaction::rollback() {
    if (reach_ == Reach::Private) {
        // A private scope ends only the transaction it started.
        if (own_)
            own_.rollback(st_.lastError);
        return;
    }
    if (!savepoint_.isEmpty()) {
        // The savepoint stays: work after it can still be kept or undone.
        st_.executeInTransaction("ROLLBACK TO SAVEPOINT " + savepoint_, "Transaction::RollbackToSavepoint");
        return;
    }
    if (open())
        st_.rollbackExplicit();
}

} // namespace detail
