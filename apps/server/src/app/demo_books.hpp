#pragma once
// The books of the demo company, all posted through the posting rules so that they balance
// from the first start: the default chart, the main cash box and a bank account with their
// opening balances, two warehouses, a catalogue of a few hundred goods and services (Arabic
// names, EAN-13 barcodes and codes, some services, some tax-exempt), customers and
// suppliers with opening balances, and opening stock of every good at its cost.
#include <string>

#include "books/context.hpp"

namespace qalamor::server::app {

// Runs on the caller's write transaction; `ctx` names the company and the acting owner.
books::outcome<void> add_demo_books(books::context& ctx);

}  // namespace qalamor::server::app
