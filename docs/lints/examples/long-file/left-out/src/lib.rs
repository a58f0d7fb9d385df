mod rates;
mod report;
