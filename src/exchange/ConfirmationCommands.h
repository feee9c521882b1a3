#pragma once
// File > Import Confirmations: a LoTW report or an eQSL inbox file chosen by
// the operator marks the contacts it confirms (see ConfirmationImport.h).
namespace dx {

class LogSession;

void importConfirmationsCommand(LogSession& session);

} // namespace dx
