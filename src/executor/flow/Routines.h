// Calls of SUB and FNC routines (statements without keyword) and the
// commands that leave them or give a function its result.
#pragma once

enum class Resultat_Appel {
    Fait,                    // entered, or an error was raised
    Pas_Appel,               // no call of a routine of this kind
    Vers_Commande_Declaree,  // more arguments than parameters: no call of this SUB
};

// The statement NAME(arguments) as a call of a SUB.
Resultat_Appel Essaie_Appel_SUB();
// The statement NAME(arguments, result variable) as a call of an FNC.
Resultat_Appel Essaie_Appel_FNC();
