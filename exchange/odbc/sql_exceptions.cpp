/*
 * Turns database failures into text or into the exception the engine takes. TSqlException and
 * DatabaseFailureOf take over the CDBException* and free it with Delete(), so a caller must not
 * use it afterwards. SQLErrorText and ShowSQLError work from ODBC handles instead.
 */
#include "exchange/odbc/sql_exceptions.h"

#include "platform/services/app_services.h"
#include "platform/odbc/database.h"

TSqlException::~TSqlException() {
    if (error_) error_->Delete();
}

CString TSqlException::text() const {
    CString text;
    if (error_) {
        text.Format("(%d) %s.\n%s\nSQL=[%s]", static_cast<int>(error_->m_nRetCode), error_->m_strError.c_str(),
                    error_->m_strStateNativeOrigin.c_str(), sql_.c_str());
    } else {
        // Without an exception the report keeps its shape, with code 0 and empty texts.
        text.Format("(0) .\n\nSQL=[%s]", sql_.c_str());
    }
    return text;
}

TDatabaseFailure* DatabaseFailureOf(CDBException* e) {
    // The message is taken first, since Delete() ends the object that holds it.
    auto* failure = new TDatabaseFailure(e->m_strError);
    e->Delete();
    return failure;
}

CString SQLErrorText(tv::odbc::Handle environment, tv::odbc::Handle connection, tv::odbc::Handle statement,
                     tv::odbc::Return rc) {
    // Call this straight after the failure: another ODBC call on the same handle replaces its
    // diagnostics.
    tv::odbc::Diagnostic d = tv::odbc::Error(environment, connection, statement);
    CString text;
    text.Format("RETCODE      =%ld\nSqlState     =%s\nNative Error =%ld\nError Msg    =%s\n", static_cast<long>(rc),
                d.state.c_str(), d.nativeError, d.message.c_str());
    return text;
}

void ShowSQLError(tv::odbc::Handle environment, tv::odbc::Handle connection, tv::odbc::Handle statement,
                  tv::odbc::Return rc) {
    tv::Services().AppMessageBox(SQLErrorText(environment, connection, statement, rc), tv::mb::kOk, nullptr);
}
