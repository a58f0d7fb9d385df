pub mod lines;

pub struct Settings {
    pub host: String,
    pub port: u16,
    pub workers: u32,
    pub timeout: u32,
    pub log_level: String,
    pub log_file: String,
    pub cert: String,
    pub key: String,
}

pub fn load(text: &str) -> Settings {
    let pairs = Pairs(lines::split(text));
    Settings {
        host: pairs.text("host", "localhost"),
        port: pairs.number("port", 8080),
        workers: pairs.number("workers", 4),
        timeout: pairs.number("timeout", 30),
        log_level: pairs.text("log_level", "info"),
        log_file: pairs.text("log_file", "serve.log"),
        cert: pairs.text("cert", "cert.pem"),
        key: pairs.text("key", "key.pem"),
    }
}

struct Pairs(Vec<(String, String)>);

impl Pairs {
    fn value(&self, key: &str) -> Option<&str> {
        let pair = self.0.iter().find(|(k, _)| k == key);
        pair.map(|(_, v)| v.as_str())
    }

    fn text(&self, key: &str, default: &str) -> String {
        self.value(key).unwrap_or(default).to_string()
    }

    fn number<T: std::str::FromStr>(&self, key: &str, default: T) -> T {
        let value = self.value(key).and_then(|v| v.parse().ok());
        value.unwrap_or(default)
    }
}
