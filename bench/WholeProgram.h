// A whole program run in process through the preparation, the statement
// loop and the executor, once per benchmark iteration; items are the
// statements it executes, counted per second under counter. check may
// reject the state a run left.
#pragma once
#include "core/EditorLink.h"
#include "core/Error.h"
#include "core/Form1.h"

#include <benchmark/benchmark.h>
#include <functional>

inline void Lance_Programme(benchmark::State& state, const QString& source, int64_t statements,
                            const std::function<bool()>& check = {},
                            const char* counter = "statements/s")
{
    TForm1 form;
    Form1 = &form;
    SetEditorLink(nullptr);
    form.Dimensionne_Tableaux_Dynamiques();
    form.SL_Source.SetText(source);
    for (auto _ : state) {
        form.Analyse_Source();
        if (!Erreur_Message.isEmpty() || (check && !check()))
            state.SkipWithError("the program failed");
    }
    state.SetItemsProcessed(state.iterations() * statements);
    state.counters[counter] = benchmark::Counter(double(statements) * double(state.iterations()),
                                             benchmark::Counter::kIsRate);
    Form1 = nullptr;
}
