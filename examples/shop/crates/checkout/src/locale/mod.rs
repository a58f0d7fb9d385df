//! The words on the receipt, in each language the tills are set up for.
mod ca;
mod cs;
mod da;
mod de;
mod en;
mod es;
mod fi;
mod fr;
mod it;
mod ja;
mod nl;
mod no;
mod pl;
mod pt;
mod sv;
mod tr;

pub struct Messages {
    pub subtotal: &'static str,
    pub discount: &'static str,
    pub shipping: &'static str,
    pub total: &'static str,
}

/// The words for a language code; English for a language without its own.
pub fn messages(lang: &str) -> &'static Messages {
    match lang {
        "ca" => &ca::MESSAGES,
        "cs" => &cs::MESSAGES,
        "da" => &da::MESSAGES,
        "de" => &de::MESSAGES,
        "es" => &es::MESSAGES,
        "fi" => &fi::MESSAGES,
        "fr" => &fr::MESSAGES,
        "it" => &it::MESSAGES,
        "ja" => &ja::MESSAGES,
        "nl" => &nl::MESSAGES,
        "no" => &no::MESSAGES,
        "pl" => &pl::MESSAGES,
        "pt" => &pt::MESSAGES,
        "sv" => &sv::MESSAGES,
        "tr" => &tr::MESSAGES,
        _ => &en::MESSAGES,
    }
}
